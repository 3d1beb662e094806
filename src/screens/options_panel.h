#pragma once

#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The options screen. Its controls come with the feature that owns the screen.
struct OptionsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit OptionsPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("optionsTab"), parent) {
        LanguageTxt = make<ui::Label>(QStringLiteral("LanguageTxt"), 300, 120, 140, 48);
        activityint = make<ui::TextInput>(QStringLiteral("activityint"), 300, 200, 140, 48);
        statusint = make<ui::TextInput>(QStringLiteral("statusint"), 300, 280, 140, 48);
    }

    ui::Label* LanguageTxt = nullptr; // the language code, chosen from the language pick list
    ui::TextInput* activityint = nullptr; // seconds between activity polls
    ui::TextInput* statusint = nullptr;   // one-second ticks between presence polls
};

} // namespace ozlet
