#pragma once

#include <QWidget>
#include <functional>

namespace ozlet::ui {

// A clipped pane over one tall column that it scrolls (the chat's bubbles). The owner decides
// what a press, a move and a release do (touch scrolling, long press); the wheel scrolls the
// pane by itself. The column starts topInset below the pane's top, so a header can sit over
// the pane without covering the first row.
class TouchPane : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double scrollPosition READ scrollPosition WRITE setScrollPosition)
public:
    struct Handlers {
        std::function<void(QPointF)> press; // in the pane's coordinates
        std::function<void(QPointF)> move;
        std::function<void(QPointF)> release;
        std::function<void(QPointF)> doubleTap;
    };

    explicit TouchPane(QWidget* parent = nullptr);

    // The column; the pane owns it and sizes its width to the pane.
    QWidget* column() const { return m_column; }
    void setColumnHeight(int height);
    void setTopInset(int inset);
    int topInset() const { return m_inset; }

    double scrollPosition() const { return m_scroll; }
    // Clamped to 0 and the greatest position.
    void setScrollPosition(double position);
    double maxScrollPosition() const;
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // A point in the pane as a point in the column.
    QPointF toColumn(QPointF inPane) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeColumn();

    QWidget* m_column = nullptr;
    int m_columnHeight = 0;
    int m_inset = 0;
    double m_scroll = 0;
    Handlers m_handlers;
};

} // namespace ozlet::ui
