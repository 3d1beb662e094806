#pragma once

#include <QPointF>
#include <QRect>
#include <QWidget>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/record_list.h"
#include "widgets/list_motion.h"
#include "widgets/list_params.h"
#include "widgets/scroll_list_row.h"

namespace ozlet {

class Clock;
class Timers;

// The base of the touch lists: a fixed rectangle in a panel holding one light row per record,
// each row itemh high. Row objects exist only for the rows in view and a few beyond either
// edge: a row is made when it comes that near and dropped when it leaves. The content follows the
// finger, stretches at half rate beyond either end, flings on with the release velocity, shows a
// thin bar while it moves, and a press held still on a row selects it. Only rows inside the
// rectangle are painted or hit.
//
// Built when first placed in a panel, from the records as they stood at construction; the
// feature takes it out, calls destroy and builds a new one when its data change, or hands it
// the new records through redraw, which looks the same to the user. Distances are design
// pixels: the list's own coordinates, whatever the window's scale.
class ScrollListBase : public QWidget {
    Q_OBJECT
public:
    ScrollListBase(Clock& clock, Timers& timers, int w, int h, int itemh, const RecordList& records,
                   ListParams params);
    ~ScrollListBase() override;

    // Puts the list into a panel at (x, y) and shows it; the first placement builds it.
    void placeIn(QWidget* panel, int x, int y);
    // Takes it out of its panel again.
    void takeOut();

    void destroy();
    // The list as a new one over records would be (every motion ended, at the top, the bar
    // hidden), keeping the row of every record that is still in it unchanged.
    void redraw(const RecordList& records);

    // From a row: a press on it, and a release over it.
    void startTouchTimer(const RowPointer& press);
    void stopTouchTimer();

    // Contact list: moves the content to pos when that lies strictly inside the scroll range.
    void scrollTo(int pos);

    bool isBuilt() const { return m_built; }
    const ListParams& params() const { return m_params; }
    bool isDragging() const { return m_dragging; }
    bool isFlinging() const { return m_fling.isRunning(); }
    // Where the content stands: 0 at the top, negative when scrolled down.
    double contentY() const { return m_contentY; }
    double contentHeight() const { return double(rowCount()) * _itemh; }
    int rowCount() const { return m_built ? _scdp.length() : 0; }
    // The row of a record, made when it does not exist yet.
    ScrollListRow* row(int index) const;
    // The row of a record when it exists, else null.
    ScrollListRow* madeRow(int index) const;
    // How many row objects exist now, and how many were ever made.
    int liveRows() const;
    int rowsMade() const { return m_made; }
    // How many times redraw gave the list new records.
    // The row under a point of the list, null outside the rectangle or below the last row.
    ScrollListRow* rowAt(const QPointF& pos) const;
    void repaintRow(int index);

    // The bar: where and how high it was last drawn (0 when never), and its opacity.
    double barY() const { return m_barY; }
    double barHeight() const { return m_barDrawnHeight; }
    double barAlpha() const { return m_barAlpha; }

    double mouseDownY = 0;
    double mouseUpY = 0;
    qint32 tolerance = 20;
    QRect bounds;
    quint32 t1 = 0;
    quint32 t2 = 0;
    double y1 = 0;
    double y2 = 0;
    double yOverlap = 0;
    double yOffset = 0;
    const qint32 _w;
    const qint32 _h;
    const qint32 _itemh;
    qint32 _StartY = 0;
    double yPos = std::numeric_limits<double>::quiet_NaN();
    double scrollBarHeight = 0;
    double barMaxDistance = 0;
    double listEndY = 0;
    quint32 touchTimer = 0;
    ScrollListRow* selectedButton = nullptr;
    RecordList _scdp;

Q_SIGNALS:
    void redrawn();

protected:
    // The member's row for one record.
    virtual std::unique_ptr<ScrollListRow> createRow(int index, const Record& record) = 0;
    // A row takes its place for a record: made just now, or kept from before a redraw.
    virtual void rowPlaced(ScrollListRow& row, const Record& record) {
        (void)row;
        (void)record;
    }

    void init();
    void setupList();
    void createScrollBar();
    void mouseDownHandler(const QPointF& pos);
    void mouseMoveHandler(const QPointF& pos);
    void mouseUpHandler();
    void stoppedMoving();
    void updateBar();
    void refreshScrollBar(double height);
    void onListTimer();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    quint32 appMs() const;
    QPointF toWindow(const QPointF& pos) const;
    RowPointer pointerOn(ScrollListRow* row, const QPointF& pos) const;
    void setContentY(double y);
    void fadeBar(double to);
    void showBarForWheel();
    // The finger lifts: ends the drag its press began, if that is still on.
    void pointerUp(const QPointF& pos);
    // The end of the drag: the release goes to the pressed row, then the fling starts.
    void endDrag(const QPointF& pos);
    void stopWheelFade();
    // Makes the rows from first to last (plus the margin) and drops the others.
    void keepRows(int first, int last);
    void retire(std::unique_ptr<ScrollListRow> row);
    bool inUse(const ScrollListRow* row) const;
    void resetMotion();

    Clock& m_clock;
    Timers& m_timers;
    const ListParams m_params;
    // One slot per record; null where no row object exists.
    mutable std::vector<std::unique_ptr<ScrollListRow>> m_rows;
    // Rows of the records before the last redraw, by record, until their record is shown.
    mutable std::unordered_map<const void*, std::unique_ptr<ScrollListRow>> m_reusable;
    mutable int m_made = 0;
    // Rows taken out by destroy live on until the list goes, in case one is still on the stack;
    // rows dropped while scrolling live until the next drop.
    std::vector<std::unique_ptr<ScrollListRow>> m_released;
    std::vector<std::unique_ptr<ScrollListRow>> m_dropped;
    bool m_built = false;
    bool m_destroyed = false;
    double m_contentY = 0;

    bool m_pointerDown = false;
    bool m_dragging = false;
    QPointF m_lastPointer;
    QPointF m_pressPos;
    bool m_mouseClick = false;
    ScrollListRow* m_pressedRow = nullptr;

    EasedMotion m_fling;
    EasedMotion m_barFade;
    bool m_barFadingOut = false;
    double m_barAlpha = 0;
    double m_barY = 0;
    double m_barDrawnHeight = 0;
    quint32 m_wheelFade = 0;
};

} // namespace ozlet
