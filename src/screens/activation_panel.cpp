/*
 * Lays out the activation-code screen from top to bottom and styles its controls. The constructor
 * sets the fixed texts and captions but leaves actsentTxt empty, because where the code went is
 * not known when the panel is built. It reads no input and connects no button, so the panel's user
 * works through the public pointers.
 */
#include "screens/activation_panel.h"

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

ActivationPanel::ActivationPanel(QWidget* parent)
    : ui::ScreenPanel(QStringLiteral("activationTab"), parent) {
    setBackground(Qt::white);

    pntitle = make<ui::Label>(QStringLiteral("pntitle"), 30, 90, 420, 44);
    pntitle->setFormat(ui::arialFormat(26, true, ui::TitleNavy, Qt::AlignHCenter));
    pntitle->setText(QStringLiteral("Activate Your Account"));

    pncap = make<ui::Label>(QStringLiteral("pncap"), 40, 150, 400, 64);
    pncap->setFormat(ui::arialFormat(22, true, ui::TitleNavy));
    pncap->setText(QStringLiteral("Enter the 4-character code we sent you"));

    actsentTxt = make<ui::Label>(QStringLiteral("actsentTxt"), 40, 220, 400, 96);
    actsentTxt->setFormat(ui::arialFormat(20, false, ui::BodyGrey, Qt::AlignLeft | Qt::AlignTop));
    actsentTxt->setWordWrap(true);

    anumber = make<ui::TextInput>(QStringLiteral("anumber"), 40, 326, 400, 64);
    anumber->setFormat(ui::arialFormat(30, true, Qt::black, Qt::AlignHCenter));
    anumber->setSoftKeyboard(true);
    // The hint asks the input method not to suggest or complete words, which could alter a code
    // while it is typed.
    anumber->setInputMethodHints(Qt::ImhNoPredictiveText);

    ButOK = make<ui::Button>(QStringLiteral("ButOK"), 40, 420, 400, 72);
    ui::skinButton(ButOK);
    ButOK->setTint(ui::BrandBlue);
    ButOK->setFormat(ui::arialFormat(26, true, Qt::white));
    ButOK->setCaption(QStringLiteral("OK"));

    ButResend = make<ui::Button>(QStringLiteral("ButResend"), 40, 510, 400, 72);
    ui::skinButton(ButResend);
    ButResend->setFormat(ui::arialFormat(26, true, ui::BrandBlue));
    ButResend->setCaption(QStringLiteral("Resend"));

    ButCancel = make<ui::Button>(QStringLiteral("ButCancel"), 40, 600, 400, 72);
    ui::skinButton(ButCancel);
    ButCancel->setFormat(ui::arialFormat(26, true, ui::BrandBlue));
    ButCancel->setCaption(QStringLiteral("Cancel"));
    // This has to follow the make call for anumber; before that the pointer is still null.
    setFirstField(anumber);
}

} // namespace ozlet
