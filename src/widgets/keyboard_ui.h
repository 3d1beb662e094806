#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "widgets/keyboard_event.h"
#include "widgets/keyboard_keys.h"

class QPlainTextEdit;

namespace ozlet {

class DeviceLayer;
class Timers;

namespace ui {
class Stage;
class StageItem;
} // namespace ui

// A line of text drawn by its owner at a fixed place, as wide as its text.
class Caption {
public:
    Caption(QWidget* owner, const QPointF& pos, const QString& text);
    QString text() const { return m_text; }
    void setText(const QString& text);
    QPointF pos() const { return m_pos; }
    QRectF rect() const;
    static QFont font();

private:
    QWidget* m_owner;
    QPointF m_pos;
    QString m_text;
};

// The keyboard's header: a caption naming the field and the echo field showing the text being
// edited. Drawn by the view; only the echo field is a widget of its own.
struct InputArea {
    static constexpr qreal Height = 200;

    explicit InputArea(QWidget* owner);

    QRectF bg{0, 0, 100, Height};
    Caption fieldName;
    QRectF fieldBg{10, 50, 80, 140};
    QPlainTextEdit* targetField = nullptr;

    qreal width() const { return bg.width(); }
    // Stretches the background, the field background (20 less) and the echo field (40 less).
    void setWidth(qreal w);
    void paint(QPainter& p) const;
};

// The key preview: a white square over the pressed key showing its text.
class KeyPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal Size = 90;
    explicit KeyPopup(QWidget* parent);
    QString text() const { return m_text; }
    void setText(const QString& text);
    // The exact place in the view; the widget stands at the nearest whole pixel.
    QPointF position() const { return m_position; }
    void setPosition(const QPointF& p);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QPointF m_position;
};

// The private keyboard's view: the header, a black block of keys in one of five layouts, and
// the preview. One painted widget that finds the key under the pointer itself.
class KeyBoardUI : public QWidget {
    Q_OBJECT
public:
    static constexpr int kheight = 80;
    // The block's place below the header.
    static constexpr qreal BlockGap = 20;

    struct KeyRow {
        QPointF pos; // within the key block
        std::vector<std::unique_ptr<IKey>> keys;
        // The union of its keys' drawn boxes, in row coordinates.
        QRectF drawnRect() const;
    };
    struct KeyHolder {
        qreal y = 0; // within the view
        std::vector<KeyRow> rows;
        qreal drawnHeight() const;
    };

    KeyBoardUI(Timers& timers, DeviceLayer* vibrator = nullptr, QWidget* parent = nullptr);
    ~KeyBoardUI() override;

    InputArea inputArea;
    // The stage the view is built for and placed on; the design width when there is none.
    QPointer<ui::Stage> _stage;

    // Rebuilds the key block; a layout name makes that layout the current one, anything else
    // keeps it.
    void build(const QString& layout = QString());
    // Acts on a released key: a layout key switches the layout, any other key is reported.
    void changeLayout(const QString& kid);
    const QString& currentType() const { return m_currentType; }

    // Puts the view on its stage in front of everything (the first time as a new item) and
    // builds it for the current layout.
    ui::StageItem* placeOnStage();

    const KeyHolder& keyholder() const { return m_keyholder; }
    const KeyPopup& keypopup() const { return *m_keypopup; }
    const IKey& closeKey() const { return *m_close; }
    const IKey& pasteKey() const { return *m_paste; }
    QRectF bgRect() const { return m_bg; }
    qreal stageWidth() const;

    // The first key of the block with this text, or null.
    const IKey* findKey(const QString& kid) const;
    // A key's drawn box in view coordinates.
    QRectF rectInView(const IKey& key) const;

Q_SIGNALS:
    void keyBoardEvent(const KeyBoardEvent& event);
    // The close key was released.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Where { Nowhere, Block, Close, Paste };
    struct Hit {
        Where where = Where::Nowhere;
        IKey* key = nullptr;
        const KeyRow* row = nullptr;
    };
    Hit hitAt(const QPointF& p) const;
    QPointF originOf(const KeyRow& row) const;

    void handlDEvent(const IKey& key, const KeyRow& row);
    void handlEvent(const QString& kid);
    void paste();
    void deactivate();
    void later(const QString& kid);

    Timers& m_timers;
    DeviceLayer* m_vibrator = nullptr;
    QString m_currentType;
    KeyHolder m_keyholder;
    QRectF m_bg;
    KeyIcon m_closeIcon, m_shiftIcon, m_deleteIcon, m_spaceIcon, m_tabIcon, m_enterIcon;
    KeyIcon m_logo;
    std::unique_ptr<IKey> m_close;
    std::unique_ptr<IKey> m_paste;
    KeyPopup* m_keypopup = nullptr;
    IKey* m_pressed = nullptr;
    quint32 m_popupTimer = 0;
    QSet<quint32> m_pending;
};

} // namespace ozlet
