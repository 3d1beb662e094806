#pragma once

#include <QPoint>
#include <QPointF>

class QPainter;

namespace ozlet {

class ScrollListBase;
class ScrollListRow;

// The pointer at a press or release on a row.
struct RowPointer {
    ScrollListRow* row = nullptr;
    QPointF inRow;    // in the row's coordinates
    QPointF inWindow; // in the window's design pixels
};

// One row of a touch list: a light object, not a widget. The list places it in its slot,
// paints it while the slot shows and hands it the presses on its area; the row draws itself
// and reports a selection to its feature.
class ScrollListRow {
public:
    ScrollListRow(int w, int h, ScrollListBase& list, int index);
    virtual ~ScrollListRow();
    ScrollListRow(const ScrollListRow&) = delete;
    ScrollListRow& operator=(const ScrollListRow&) = delete;

    int index() const { return m_index; }
    int width() const { return m_w; }
    int height() const { return m_h; }
    ScrollListBase& list() const { return m_list; }

    // The last press in the row's coordinates, whole pixels (fraction dropped).
    QPoint pressPoint() const { return m_pressPoint; }
    bool listensForPresses() const { return m_listening; }
    bool tinted() const { return m_tinted; }

    // Draws the row from its top-left corner at the painter's origin.
    virtual void paint(QPainter& painter) = 0;

    // Hold to select: a press keeps its point, stops listening for presses and hands the press
    // to the list's hold timer.
    virtual void press(const RowPointer& pointer);
    // Every release of the drag the press began: one over the row stops the hold timer; any
    // release makes the row listen for presses again, untinted.
    virtual void release(const RowPointer& pointer, bool overRow);
    // The pointer moved while the press on this row lasts.
    virtual void pointerMoved() {}
    // Called by the list when a hold succeeds.
    virtual void selectItem() = 0;
    // The row leaves the window: whatever it holds goes.
    virtual void leaveWindow() {}

protected:
    void setTinted(bool tinted);
    void setPressPoint(const QPointF& inRow);
    void setListening(bool listening) { m_listening = listening; }
    // Asks the list to paint this row again.
    void repaint();

private:
    ScrollListBase& m_list;
    int m_w;
    int m_h;
    int m_index;
    QPoint m_pressPoint;
    bool m_listening = true;
    bool m_tinted = false;
};

} // namespace ozlet
