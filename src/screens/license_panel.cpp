/*
 * Builds the agreement page as a white panel with the text area above a single wide OK button,
 * which starts at y 704, 24 pixels below the text's end at 680.
 */
#include "screens/license_panel.h"

#include "ui/button.h"
#include "ui/text_area.h"
#include "ui/theme.h"

namespace ozlet {

LicensePanel::LicensePanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("licenseTab"), parent) {
    setBackground(Qt::white);

    licenseTxt = make<ui::TextArea>(QStringLiteral("licenseTxt"), 20, 20, 440, 660);

    licenseOK = make<ui::Button>(QStringLiteral("licenseOK"), 40, 704, 400, 72);
    ui::skinButton(licenseOK);
    licenseOK->setTint(ui::BrandBlue);
    licenseOK->setFormat(ui::arialFormat(26, true, Qt::white));
    licenseOK->setCaption(QStringLiteral("OK"));
}

} // namespace ozlet
