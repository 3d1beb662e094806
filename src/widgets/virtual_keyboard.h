#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "widgets/keyboard_event.h"
#include "widgets/keyboard_ui.h"
#include "widgets/text_field.h"

namespace ozlet {

struct AppState;

namespace ui {
class Animator;
class Stage;
} // namespace ui

// What the app hands the keyboard when one of its inputs is tapped.
struct KeyboardTarget {
    QWidget* field = nullptr; // the input to edit: a ui::TextInput or a QPlainTextEdit
    QString fieldName;        // the caption over the echo field
    QString pasteData;        // what the paste key inserts; null for none
    QString keyboardType;     // a layout name; null keeps the layout shown last
};

// The private keyboard's controller: it edits a working copy of the target field's text at a
// caret, shows it in the view's echo field, writes it into the target after every key, and
// slides the view up and away. One per app state.
class VirtualKeyBoard : public QObject {
    Q_OBJECT
public:
    static constexpr int SlideMs = 500;
    // How far below the stage's bottom edge the keyboard waits.
    static constexpr qreal BelowStage = 50;

    // The state's single keyboard, made on the first call.
    static VirtualKeyBoard& getInstance(AppState& s);

    explicit VirtualKeyBoard(AppState& s);
    ~VirtualKeyBoard() override;

    // Takes the stage the view is shown on and follows its resizing.
    void init(ui::Stage& stage);
    // Opens the keyboard on the target's field; ignored while the keyboard is up or still
    // sliding away.
    void target(const KeyboardTarget& t);
    void show();
    // Slides the view away and raises the close events at once.
    void hide();
    // Rebuilds the view and puts it at its place; nothing before init.
    void resize();
    // Applies one key the view reported.
    void updateTarget(const KeyBoardEvent& event);

    const QString& referenceText() const { return m_referenceText; }
    qint32 cp() const { return m_cp; }
    const QString& pasteData() const { return m_pasteData; }
    // Up, or still sliding away.
    bool isActive() const { return m_isActive; }

    KeyBoardUI& keyboard() const { return *m_keyboard; }
    QWidget* targetField() const { return m_targetField.widget(); }

Q_SIGNALS:
    // The toolkit-level close, raised before "VKClosePressed".
    void closed();
    void keyBoardEvent(const KeyBoardEvent& event);
    void VKClosePressed();
    void VKEnterPressed();
    void VKEmotePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::Animator* animator();
    qreal stageHeight() const;
    void insert(const QString& s);
    void erase();
    void insertPaste();
    void mirror();
    TextField echo() const;

    AppState& m_s;
    QPointer<KeyBoardUI> m_keyboard;
    QPointer<ui::Stage> _stage;
    QPointer<QObject> m_stageObject;
    QPointer<ui::Animator> m_ownAnimator;
    TextField m_targetField;
    QString m_referenceText = QStringLiteral("");
    qint32 m_cp = 0;
    QString m_pasteData = QStringLiteral("");
    bool m_isActive = false;
};

} // namespace ozlet
