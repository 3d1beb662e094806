#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <functional>

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class GradientSwatch;
} // namespace ui

// The board holder: the board bitmap with the live tip drawn above it. Press, move and release
// of the mouse are the finger, in board coordinates.
class BoardHolder : public QWidget {
    Q_OBJECT
public:
    using PointHandler = std::function<void(const QPointF&)>;

    explicit BoardHolder(QWidget* parent = nullptr);

    QImage board;
    // The live tip: a round end (filled) and the quadrilateral joining it to the band (filled
    // and outlined), both in tipColor.
    QPainterPath tipRound;
    QPainterPath tipJoin;
    QColor tipColor;
    PointHandler onPress;
    PointHandler onMove;
    PointHandler onRelease;

    bool hasTip() const { return !tipRound.isEmpty() || !tipJoin.isEmpty(); }
    void clearTip();
    // Draws the tip with the painter (onto the screen or into the board).
    void paintTip(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_down = false;
};

// The drawing board: the holder with the board, and the control panel with the swatches and
// the buttons.
struct DrawingPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit DrawingPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("drawingTab"), parent) {}

    BoardHolder* boardHolder = nullptr;
    ui::ScreenPanel* controlPanel = nullptr;
    QList<ui::GradientSwatch*> swatches;
    ui::Button* drawClose = nullptr;
    ui::Button* drawPictures = nullptr;
    ui::Button* drawUndo = nullptr;
    ui::Button* drawSend = nullptr;
};

} // namespace ozlet
