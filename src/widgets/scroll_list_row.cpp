/*
 * Gives a list row its default press, release and repaint behaviour. Holds are timed by the list:
 * a press passes it the pointer, and a release over the row stops the timer. Repaints also go
 * through the list, by row index.
 */
#include "widgets/scroll_list_row.h"

#include "widgets/scroll_list_base.h"

namespace ozlet {

ScrollListRow::ScrollListRow(int w, int h, ScrollListBase& list, int index)
    : m_list(list), m_w(w), m_h(h), m_index(index) {}

ScrollListRow::~ScrollListRow() = default;

void ScrollListRow::press(const RowPointer& pointer) {
    setPressPoint(pointer.inRow);
    m_listening = false;
    m_list.startTouchTimer(pointer);
}

void ScrollListRow::release(const RowPointer&, bool overRow) {
    if (overRow)
        m_list.stopTouchTimer();
    m_listening = true;
    setTinted(false);
}

void ScrollListRow::setTinted(bool tinted) {
    // An unchanged tint asks for no repaint, so release can clear it every time.
    if (m_tinted == tinted)
        return;
    m_tinted = tinted;
    repaint();
}

void ScrollListRow::setPressPoint(const QPointF& inRow) {
    m_pressPoint = QPoint(int(inRow.x()), int(inRow.y()));
}

void ScrollListRow::repaint() {
    m_list.repaintRow(m_index);
}

} // namespace ozlet
