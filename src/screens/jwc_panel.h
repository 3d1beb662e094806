#pragma once

#include "ui/screen_panel.h"
#include "ui/text_input.h"

namespace ozlet {

// The phone-to-phone call screen. Its controls come with the feature that owns the screen.
struct JwcPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit JwcPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("jwcTab"), parent) {
        callto = make<ui::TextInput>(QStringLiteral("callto"), 20, 260, 440, 56);
    }

    ui::TextInput* callto = nullptr; // the number called
};

} // namespace ozlet
