#pragma once

#include <QList>

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class Label;
} // namespace ui

// The nearby-contacts map over the whole window; the own position is its centre.
struct LocationPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit LocationPanel(QWidget* parent = nullptr);

    ui::Button* Refresh = nullptr;
    ui::Button* Close = nullptr;
    ui::Button* Plus = nullptr;
    ui::Button* Minus = nullptr;
    ui::Label* scaleText = nullptr;
    ui::Label* contactsText = nullptr;
    ui::Label* NText = nullptr;
    ui::Label* EText = nullptr;
    ui::Label* WText = nullptr;

    // The markers and name labels of the rows, by row index.
    QList<QWidget*> markers;
    QList<ui::Label*> names;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ozlet
