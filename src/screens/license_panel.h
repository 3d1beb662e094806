#pragma once

#include "ui/screen_panel.h"

namespace ozlet {

namespace ui {
class Button;
class TextArea;
} // namespace ui

// The licence-agreement screen over the sign-up screen: the agreement and OK. It has no Cancel:
// reading it is all the screen asks.
struct LicensePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit LicensePanel(QWidget* parent = nullptr);

    ui::TextArea* licenseTxt = nullptr;
    ui::Button* licenseOK = nullptr;
};

} // namespace ozlet
