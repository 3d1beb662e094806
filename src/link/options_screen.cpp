/*
 * Turns taps and edits on the options panel into changes of the app state. The wiring made at
 * start-up leads each option's press or edit to a small handler that passes the option's name to
 * optselect, which changes the value in AppState first and then brings the panel's marks or field
 * into line. In the other direction showoptionvalues copies the state onto the panel. The panel
 * pointer in AppState must be set before any of this runs, as it is used unchecked.
 */
#include "link/options_screen.h"

#include <limits>

#include "link/logout.h"
#include "media/location.h"
#include "messaging/chat_delete.h"
#include "messaging/chat_screen.h"
#include "screens/options_panel.h"
#include "shell/app_state.h"
#include "shell/options_file.h"
#include "shell/pick_list.h"
#include "shell/router.h"
#include "shell/texts.h"
#include "shell/toast.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/text_input.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// Lowest intervals taken from the two fields. The floor itself is accepted, since takeInterval
// only replaces smaller numbers.
constexpr qint32 kActivityFloor = 30;
constexpr qint32 kStatusFloor = 60;

// Exactly one of the pair shows: "on" while the option is true.
void showMarks(ui::ImageView* on, ui::ImageView* off, bool value) {
    on->setVisible(value);
    off->setVisible(!value);
}

// The field's text as the interval; below the floor the field shows the floor instead.
void takeInterval(ui::TextInput* field, qint32& interval, qint32 floor) {
    // The second argument is the lowest qint32, which lies below both floors, so if it comes back
    // the branch below puts the floor in its place.
    const qint32 typed = intervalFrom(field->text(), std::numeric_limits<qint32>::min());
    if (typed < floor) {
        interval = floor;
        // With the floor of 30, a typed 12 becomes 30 in both the state and the field, while 45 is
        // stored and the field left alone.
        field->setText(QString::number(floor));
        return;
    }
    interval = typed;
}

} // namespace

// Flags are flipped before their marks are drawn and before any follow-up call, so everything
// after the flip works with the new value.
void optselect(AppState& s, const QString& name) {
    OptionsPanel* p = s.optionsTab;
    if (name == QLatin1String("ring")) {
        s.incomingring = !s.incomingring;
        showMarks(p->ringOn, p->ringOff, s.incomingring);
    } else if (name == QLatin1String("imsound")) {
        s.incomingimsound = !s.incomingimsound;
        showMarks(p->IMsoundOn, p->IMsoundOff, s.incomingimsound);
    } else if (name == QLatin1String("keyboard")) {
        s.useVK = !s.useVK;
        showMarks(p->keyboardOn, p->keyboardOff, s.useVK);
        // Runs after the flip because it is handed the new setting.
        toggleKeyboardType(s, s.useVK);
    } else if (name == QLatin1String("location")) {
        s.autolocationupdate = !s.autolocationupdate;
        showMarks(p->locationOn, p->locationOff, s.autolocationupdate);
        // Only switching the option on asks for an update at once; switching it off just clears
        // the flag.
        if (s.autolocationupdate)
            updatemylocation(s);
    } else if (name == QLatin1String("dialtones")) {
        // Its row never shows, so it has no marks on the screen.
        s.dptones = !s.dptones;
    } else if (name == QLatin1String("language")) {
        // Nothing is changed here: the call only opens the list.
        getpicklist(s, messageOr(s, &TextTable::picklistlanguage), QStringLiteral("Language"),
                    s.dplang, nullptr, -1);
    } else if (name == QLatin1String("actint")) {
        takeInterval(p->activityint, s.activityint, kActivityFloor);
    } else if (name == QLatin1String("statusint")) {
        takeInterval(p->statusint, s.statusint, kStatusFloor);
    }
}

// Only reads the state. The intervals do not pass through takeInterval, so a stored status
// interval of 45 is shown as 45 although a typed one would be raised to 60.
void showoptionvalues(AppState& s) {
    OptionsPanel* p = s.optionsTab;
    p->activityint->setText(QString::number(s.activityint));
    p->statusint->setText(QString::number(s.statusint));
    showMarks(p->IMsoundOn, p->IMsoundOff, s.incomingimsound);
    showMarks(p->ringOn, p->ringOff, s.incomingring);
    showMarks(p->locationOn, p->locationOff, s.autolocationupdate);
    showMarks(p->keyboardOn, p->keyboardOff, s.useVK);
    p->LanguageTxt->setText(s.language);
}

void saveOptions(AppState& s) {
    navigateto(s, QStringLiteral("home"));
    saveoptions(s);
    displaytoast(s, fixedtext::savingSettings, QStringLiteral("S"));
}

// There is no copy of the earlier values to go back to: a ring option switched off before Cancel
// stays off in memory.
void cancelOptions(AppState& s) {
    navigateto(s, QStringLiteral("home"));
}

void mouseDownHandlerRing(AppState& s) {
    optselect(s, QStringLiteral("ring"));
}

void mouseDownHandlerIMSound(AppState& s) {
    optselect(s, QStringLiteral("imsound"));
}

void mouseDownHandlerKeyboard(AppState& s) {
    optselect(s, QStringLiteral("keyboard"));
}

void mouseDownHandlerLocationUpdate(AppState& s) {
    optselect(s, QStringLiteral("location"));
}

void mouseDownHandlerLanguage(AppState& s) {
    optselect(s, QStringLiteral("language"));
}

void changeHandlerActInt(AppState& s) {
    optselect(s, QStringLiteral("actint"));
}

void changeHandlerStatusInt(AppState& s) {
    optselect(s, QStringLiteral("statusint"));
}

void mouseDownHandlerDelIM(AppState& s) {
    delimfilesAsk(s);
}

void mouseDownHandlerOptSave(AppState& s) {
    saveOptions(s);
}

void mouseDownHandlerOptClose(AppState& s) {
    cancelOptions(s);
}

void mouseDownHandlerOptLogout(AppState& s) {
    logout(s);
}

// Call it once, after the panel exists and the input format and button colour are set. A second
// call would connect every lambda again, and one tap would then flip an option twice, leaving it
// as it was. The lambdas hold the state by reference, so it must outlive the panel.
void setupoptionsscreen(AppState& s) {
    OptionsPanel* p = s.optionsTab;
    // Each input gets its own copy of the shared format, so the right alignment does not spread to
    // other users of s.inp_fmt.
    for (ui::TextInput* input : {p->activityint, p->statusint}) {
        ui::TextFormat format = s.inp_fmt;
        format.align = Qt::AlignRight;
        input->setFormat(format);
    }
    // Save blue with white text, the others white; the captions keep the screen's size.
    for (ui::Button* b : {p->optionsSave, p->optionsClose, p->optionsLogout, p->optionsDeleteIM})
        ui::skinButton(b);
    p->optionsSave->setTint(s.butcolor);

    // Labels and image views have separate pressed signals, so the control's real type picks the
    // connection; a control of another type is left unwired without notice. The panel is the
    // context object, so the connections end with it.
    const auto onPress = [&s, p](QObject* control, void (*handler)(AppState&)) {
        if (auto* label = qobject_cast<ui::Label*>(control))
            QObject::connect(label, &ui::Label::pressed, p, [&s, handler] { handler(s); });
        else if (auto* mark = qobject_cast<ui::ImageView*>(control))
            QObject::connect(mark, &ui::ImageView::pressed, p, [&s, handler] { handler(s); });
    };
    // Both marks are wired because only one shows at a time, and a tap must work in either state.
    for (QObject* c : {static_cast<QObject*>(p->RingCap), static_cast<QObject*>(p->ringOn),
                       static_cast<QObject*>(p->ringOff)})
        onPress(c, mouseDownHandlerRing);
    for (QObject* c : {static_cast<QObject*>(p->IMCap), static_cast<QObject*>(p->IMsoundOn),
                       static_cast<QObject*>(p->IMsoundOff)})
        onPress(c, mouseDownHandlerIMSound);
    for (QObject* c : {static_cast<QObject*>(p->keyboardCap), static_cast<QObject*>(p->keyboardOn),
                       static_cast<QObject*>(p->keyboardOff)})
        onPress(c, mouseDownHandlerKeyboard);
    for (QObject* c : {static_cast<QObject*>(p->locationOn), static_cast<QObject*>(p->locationOff)})
        onPress(c, mouseDownHandlerLocationUpdate);
    for (QObject* c : {static_cast<QObject*>(p->LanguageCap), static_cast<QObject*>(p->LanguageTxt),
                       static_cast<QObject*>(p->LanguageSelect)})
        onPress(c, mouseDownHandlerLanguage);
    QObject::connect(p->activityint, &ui::TextInput::textEdited, p,
                     [&s] { changeHandlerActInt(s); });
    QObject::connect(p->statusint, &ui::TextInput::textEdited, p,
                     [&s] { changeHandlerStatusInt(s); });
    QObject::connect(p->optionsDeleteIM, &ui::Button::clicked, p,
                     [&s] { mouseDownHandlerDelIM(s); });
    QObject::connect(p->optionsSave, &ui::Button::clicked, p, [&s] { mouseDownHandlerOptSave(s); });
    QObject::connect(p->optionsClose, &ui::Button::clicked, p,
                     [&s] { mouseDownHandlerOptClose(s); });
    QObject::connect(p->optionsLogout, &ui::Button::clicked, p,
                     [&s] { mouseDownHandlerOptLogout(s); });
}

} // namespace ozlet
