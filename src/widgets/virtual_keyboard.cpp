/*
 * Edits a text on behalf of another input field and slides the on-screen keys in and out. target()
 * copies the field's text into m_referenceText and opens the view; a key the view reports reaches
 * updateTarget(), which changes that copy at m_cp and has mirror() write it to both the echo field
 * and the target. The copy is the master, so text changed elsewhere in either field is overwritten
 * at the next mirror(). init() must come first, because target() does nothing without a stage.
 */
#include "widgets/virtual_keyboard.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsScene>
#include <QPlainTextEdit>

#include "shell/app_state.h"
#include "ui/animator.h"
#include "ui/stage.h"
#include "widgets/keyboard_ui.h"

namespace ozlet {

namespace {

const QString kDel = QStringLiteral("{del}");
const QString kSpace = QStringLiteral("{space}");
const QString kTab = QStringLiteral("{tab}");
const QString kEnter = QStringLiteral("enter");
const QString kPaste = QStringLiteral("paste");
const QString kLineFeed = QStringLiteral("\n");

ui::AnimOptions slide(std::function<void()> done = {}) {
    ui::AnimOptions o;
    o.easing = QEasingCurve(QEasingCurve::OutQuart);
    o.onDone = std::move(done);
    return o;
}

} // namespace

WidgetsState::WidgetsState() = default;
WidgetsState::~WidgetsState() = default;

VirtualKeyBoard& VirtualKeyBoard::getInstance(AppState& s) {
    if (s.virtualKeyBoard == nullptr)
        s.virtualKeyBoard = std::make_unique<VirtualKeyBoard>(s);
    return *s.virtualKeyBoard;
}

VirtualKeyBoard::VirtualKeyBoard(AppState& s) : m_s(s) {
    m_keyboard = new KeyBoardUI(*s.platform.timers, s.platform.device);
    connect(m_keyboard, &KeyBoardUI::keyBoardEvent, this, [this](const KeyBoardEvent& e) {
        if (e.type == KeyBoardEvent::UPDATE)
            updateTarget(e);
    });
    connect(m_keyboard, &KeyBoardUI::closeRequested, this, &VirtualKeyBoard::hide);
}

VirtualKeyBoard::~VirtualKeyBoard() {
    if (_stage != nullptr)
        _stage->removeEventFilter(this);
    // Also takes the view off the stage when it is there.
    delete m_keyboard.data();
}

// Calling it again moves the event filter, so only the current stage's resizing is followed.
void VirtualKeyBoard::init(ui::Stage& stage) {
    if (_stage != nullptr)
        _stage->removeEventFilter(this);
    _stage = &stage;
    m_stageObject = &stage;
    m_keyboard->_stage = &stage;
    stage.installEventFilter(this);
}

bool VirtualKeyBoard::eventFilter(QObject* watched, QEvent* event) {
    // Compared as plain objects: the stage may be part-way through its destruction.
    if (event->type() == QEvent::Resize && watched == static_cast<QObject*>(m_stageObject))
        resize();
    return false;
}

ui::Animator* VirtualKeyBoard::animator() {
    // Looked up on every call, so an animator the state gains later takes over from the keyboard's
    // own.
    if (m_s.animator != nullptr)
        return m_s.animator;
    if (m_ownAnimator == nullptr)
        m_ownAnimator = new ui::Animator(*m_s.platform.clock, *m_s.platform.timers, this);
    return m_ownAnimator;
}

qreal VirtualKeyBoard::stageHeight() const {
    return _stage->designScene()->sceneRect().height();
}

TextField VirtualKeyBoard::echo() const {
    return TextField(m_keyboard->inputArea.targetField);
}

void VirtualKeyBoard::target(const KeyboardTarget& t) {
    if (m_isActive)
        return;
    // Without a stage there is nowhere to show, and without a text field nothing to edit.
    if (_stage == nullptr || !TextField::supports(t.field))
        return;
    m_targetField = TextField(t.field);
    m_referenceText = m_targetField.text();
    // A lone line feed counts as no text, so the caret starts at 0 and not at 1.
    if (m_referenceText.isNull() || m_referenceText == kLineFeed)
        m_referenceText = QStringLiteral("");
    m_keyboard->inputArea.fieldName.setText(t.fieldName);
    m_pasteData = t.pasteData;

    TextField e = echo();
    e.setText(m_referenceText);
    e.setMasked(m_targetField.isMasked());
    e.setAllowedChars(m_targetField.allowedChars());

    m_keyboard->build(t.keyboardType);
    show();

    e.takeFocus();
    e.setSelection(int(m_referenceText.size()));
    m_cp = e.caretIndex();
}

void VirtualKeyBoard::show() {
    if (_stage == nullptr)
        return;
    ui::StageItem* item = m_keyboard->placeOnStage();
    const qreal h = stageHeight();
    item->setY(h);
    item->setAlpha(0);
    ui::Animator* a = animator();
    a->animate(m_keyboard, ui::Prop::Alpha, 1, SlideMs, slide());
    // The background's bottom edge ends at the stage's: with a height of 800 and a bgRect bottom
    // of 300, Y stops at 500.
    a->animate(m_keyboard, ui::Prop::Y, h - m_keyboard->bgRect().bottom(), SlideMs, slide());
    m_isActive = true;
}

void VirtualKeyBoard::hide() {
    if (_stage != nullptr && ui::itemOf(m_keyboard) != nullptr) {
        ui::Animator* a = animator();
        a->animate(m_keyboard, ui::Prop::Alpha, 0, SlideMs, slide());
        // A newer slide replaces this one, and with it this completion.
        a->animate(m_keyboard, ui::Prop::Y, stageHeight() + BelowStage, SlideMs,
                   slide([self = QPointer<VirtualKeyBoard>(this)] {
                       // The state's animator may outlive this object, so the completion checks
                       // that it still exists.
                       if (self != nullptr)
                           self->m_isActive = false;
                   }));
    }
    // Raised without waiting for the slide. m_isActive is still true while the view slides, so a
    // listener that calls target() at once is ignored.
    Q_EMIT closed();
    Q_EMIT VKClosePressed();
}

void VirtualKeyBoard::resize() {
    if (_stage == nullptr)
        return;
    // Built before placing, since the Y below is worked out from bgRect().
    m_keyboard->build();
    if (ui::StageItem* item = ui::itemOf(m_keyboard)) {
        const qreal h = stageHeight();
        item->setY(m_isActive ? h - m_keyboard->bgRect().bottom() : h + BelowStage);
    }
}

// The bound keeps the caret inside the copy, as QString::insert past the end would pad with
// spaces. Enter and tab change no text: the target already holds the result of the earlier keys.
void VirtualKeyBoard::updateTarget(const KeyBoardEvent& event) {
    // The user may have put the caret elsewhere in the echo field.
    m_cp = qBound(0, echo().caretIndex(), int(m_referenceText.size()));
    const QString& k = event.char_;
    if (k == kEnter || k == kTab) {
        // Closing first means listeners get closed and VKClosePressed before the ENTER event, with
        // VKEnterPressed or VKEmotePressed last.
        hide();
        Q_EMIT keyBoardEvent(KeyBoardEvent(KeyBoardEvent::ENTER));
        if (k == kEnter)
            Q_EMIT VKEnterPressed();
        else
            Q_EMIT VKEmotePressed();
        return;
    }
    if (k == kDel)
        erase();
    else if (k == kSpace)
        insert(QStringLiteral(" "));
    else if (k == kPaste)
        insertPaste();
    else
        insert(k);
    mirror();
}

void VirtualKeyBoard::insert(const QString& s) {
    m_referenceText.insert(m_cp, s);
    m_cp += qint32(s.size());
}

// With a letter and one surrogate pair before it, a caret at 3 moves to 1 and only the letter
// stays.
void VirtualKeyBoard::erase() {
    // Nothing stands before a caret at the start, so nothing goes.
    if (m_cp <= 0)
        return;
    int n = 1;
    // A character outside the basic plane goes whole, never half of it.
    if (m_cp >= 2 && m_referenceText.at(m_cp - 1).isLowSurrogate() &&
        m_referenceText.at(m_cp - 2).isHighSurrogate())
        n = 2;
    m_referenceText.remove(m_cp - n, n);
    m_cp -= n;
}

// Blanks set the pasted text apart from its neighbours. For abc, an empty text becomes blank-abc
// with the caret at 4, a caret at 0 inserts abc-blank, and any other caret inserts it with a blank
// on both sides.
void VirtualKeyBoard::insertPaste() {
    if (m_pasteData.isEmpty())
        return;
    const QString blank = QStringLiteral(" ");
    if (m_referenceText.isEmpty()) {
        m_referenceText = blank + m_pasteData;
        m_cp = qint32(m_referenceText.size());
    } else if (m_cp == 0) {
        insert(m_pasteData + blank);
    } else {
        insert(blank + m_pasteData + blank);
    }
}

void VirtualKeyBoard::mirror() {
    TextField e = echo();
    e.setText(m_referenceText);
    e.takeFocus();
    // Comes after setText, which moves the caret; only the echo field's caret is placed, not the
    // target's.
    e.setSelection(m_cp);
    if (!m_targetField.isNull())
        m_targetField.setText(m_referenceText);
}

} // namespace ozlet
