#pragma once

#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The options screen. Its controls come with the feature that owns the screen.
struct OptionsPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit OptionsPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("optionsTab"), parent) {
        LanguageTxt = make<ui::Label>(QStringLiteral("LanguageTxt"), 300, 120, 140, 48);
    }

    ui::Label* LanguageTxt = nullptr; // the language code, chosen from the language pick list
};

} // namespace ozlet
