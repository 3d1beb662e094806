#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

// The receive-file window. Its controls come with the feature that owns the screen.
struct ReceivefilePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ReceivefilePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("receivefileTab"), parent) {}
};

} // namespace ozlet
