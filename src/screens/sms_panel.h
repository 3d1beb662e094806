#pragma once

#include "ui/screen_panel.h"
#include "ui/text_input.h"

namespace ozlet {

// The SMS screen. Its controls come with the feature that owns the screen.
struct SmsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit SmsPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("smsTab"), parent) {
        smsto = make<ui::TextInput>(QStringLiteral("smsto"), 20, 120, 440, 56);
    }

    ui::TextInput* smsto = nullptr; // the recipient's number
};

} // namespace ozlet
