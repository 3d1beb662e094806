#include "screens/phonenumber_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

PhonenumberPanel::PhonenumberPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("phonenumberTab"), parent) {
    setBackground(Qt::white);

    pntitle = make<ui::Label>(QStringLiteral("pntitle"), 30, 120, 420, 44);
    pntitle->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));

    pncap = make<ui::Label>(QStringLiteral("pncap"), 40, 180, 400, 96);
    pncap->setFormat(ui::arialFormat(22, true, ui::TitleNavy));
    pncap->setWordWrap(true);

    pnumber = make<ui::TextInput>(QStringLiteral("pnumber"), 40, 292, 400, 64);
    pnumber->setFormat(ui::arialFormat(30, true, Qt::black));
    pnumber->setSoftKeyboard(true);
    pnumber->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    ButSuggest = make<ui::Button>(QStringLiteral("ButSuggest"), 40, 386, 400, 72);
    ui::skinButton(ButSuggest);
    ButSuggest->setTint(ui::BrandBlue);
    ButSuggest->setFormat(ui::arialFormat(26, true, Qt::white));

    ButCancel = make<ui::Button>(QStringLiteral("ButCancel"), 40, 476, 400, 72);
    ui::skinButton(ButCancel);
    ButCancel->setFormat(ui::arialFormat(26, true, ui::BrandBlue));
    setFirstField(pnumber);
}

} // namespace ozlet
