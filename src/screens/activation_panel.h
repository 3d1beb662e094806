#pragma once

#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The activation-code screen. Its controls come with the feature that owns the screen.
struct ActivationPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ActivationPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("activationTab"), parent) {
        actsentTxt = make<ui::Label>(QStringLiteral("actsentTxt"), 40, 150, 400, 120);
        actsentTxt->setWordWrap(true);
    }

    ui::Label* actsentTxt = nullptr; // where the code was sent
};

} // namespace ozlet
