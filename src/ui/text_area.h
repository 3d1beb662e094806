#pragma once

#include <QTextEdit>

namespace ozlet::ui {

// A read-only scrolling text of the app's own HTML on a transparent ground. A drag scrolls it
// by the finger's movement at once, and on release it moves on by six times the drag's mean
// step, clamped to its range; the wheel scrolls it too. rendered() follows every paint, so the
// owner can keep its text unselectable.
class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

    // The scroll position and its maximum, in the area's own unit (pixels of its content).
    int scrollPosition() const;
    int maxScrollPosition() const;
    double velocity() const { return m_velocity; }

Q_SIGNALS:
    void rendered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Moves to position + step, clamped; false when the clamp cut it.
    bool scrollBy(int step);

    bool m_dragging = false;
    double m_previous = 0;
    double m_velocity = 0;
};

} // namespace ozlet::ui
