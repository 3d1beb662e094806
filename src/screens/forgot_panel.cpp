/*
 * Builds the forgot-password form as one centred column on a white ground: a title, a wrapped
 * description, the e-mail field and two skinned buttons. Title and description get a format here
 * but no text.
 */
#include "screens/forgot_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

ForgotPanel::ForgotPanel(QWidget* parent) : ui::ScreenPanel(QStringLiteral("forgotTab"), parent) {
    setBackground(Qt::white);

    title = make<ui::Label>(QStringLiteral("title"), 30, 120, 420, 40);
    title->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));

    desc = make<ui::Label>(QStringLiteral("desc"), 40, 180, 400, 120);
    desc->setFormat(ui::arialFormat(20, false, ui::TitleNavy));
    desc->setWordWrap(true);

    remail = make<ui::TextInput>(QStringLiteral("remail"), 40, 320, 400, 64);
    remail->setFormat(ui::arialFormat(26, false, Qt::black));
    // The hints set next only steer the on-screen keyboard; they do not check that the text is an
    // address.
    remail->setSoftKeyboard(true);
    remail->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);

    reset = make<ui::Button>(QStringLiteral("reset"), 40, 420, 400, 72);
    ui::skinButton(reset);
    reset->setTint(ui::BrandBlue);
    reset->setFormat(ui::arialFormat(26, true, Qt::white));

    cancel = make<ui::Button>(QStringLiteral("cancel"), 40, 510, 400, 72);
    ui::skinButton(cancel);
    cancel->setFormat(ui::arialFormat(26, true, ui::BrandBlue));
    // Has to come after remail is made, because the pointer is null until then.
    setFirstField(remail);
}

} // namespace ozlet
