#pragma once

#include "ui/label.h"
#include "ui/screen_panel.h"
#include "ui/text_input.h"

namespace ozlet {

// The phone dialler. Its controls come with the feature that owns the screen.
struct JovOutDialPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit JovOutDialPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("JovOutDial"), parent) {
        ccounter = make<ui::Label>(QStringLiteral("ccounter"), 20, 100, 440, 50);
        callto = make<ui::TextInput>(QStringLiteral("callto"), 20, 160, 440, 56);
    }

    ui::Label* ccounter = nullptr;   // the prompt and call counter
    ui::TextInput* callto = nullptr; // the number to call
};

} // namespace ozlet
