#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QSvgRenderer>
#include <memory>

class QPainter;

namespace ozlet {

class DeviceLayer;

// A picture shown on a key instead of its text, drawn at its own size (shrunk to fit the key
// when it is larger).
class KeyIcon {
public:
    explicit KeyIcon(const QString& resource);
    QSizeF size() const { return m_size; }
    bool isValid() const { return m_svg.isValid(); }
    void paint(QPainter& p, const QRectF& box) const;

private:
    mutable QSvgRenderer m_svg;
    QSizeF m_size;
};

// A key face: drawn by the keyboard view into its own widget at the key's place, in the key's
// own coordinates (its top-left at 0, 0).
class IKey {
public:
    virtual ~IKey() = default;

    virtual const QString& kid() const = 0;
    virtual bool isLight() const = 0;
    // The key's place within its row, or within the header for the close and paste keys.
    virtual QPointF pos() const = 0;
    virtual void setPos(const QPointF& p) = 0;
    // The box of everything it drew: its face, or its label or icon where they reach beyond.
    virtual QRectF drawnRect() const = 0;
    qreal drawnWidth() const { return drawnRect().width(); }
    bool hitTest(const QPointF& local) const { return drawnRect().contains(local); }

    virtual void paint(QPainter& p) const = 0;
    // The pointer went down on the key: the pressed face shows (and a light key vibrates).
    virtual void press() = 0;
    // Released, or the pointer left it: the face returns to normal.
    virtual void unpress() = 0;
    virtual bool isPressed() const = 0;
};

// What dark and light keys share: a rounded gradient face, a pressed face, and a label or an
// icon, all laid out once when the key is made.
class KeyFace : public IKey {
public:
    const QString& kid() const override { return m_kid; }
    QPointF pos() const override { return m_pos; }
    void setPos(const QPointF& p) override { m_pos = p; }
    QRectF drawnRect() const override { return m_drawn; }
    void paint(QPainter& p) const override;
    void press() override { m_pressed = true; }
    void unpress() override { m_pressed = false; }
    bool isPressed() const override { return m_pressed; }

    QRectF faceRect() const { return m_face; }
    QRectF labelRect() const { return m_labelRect; }
    QRectF iconRect() const { return m_iconRect; }

protected:
    struct Look {
        QColor top, bottom;
        int labelSize = 30;
        bool labelNeverLeftOfKey = false; // else centred both ways, overhanging on both sides
    };
    KeyFace(const QString& kid, qreal width, qreal height, const KeyIcon* icon, const Look& look);

private:
    QString m_kid;
    QPointF m_pos;
    QRectF m_face;
    QRectF m_drawn;
    QColor m_top, m_bottom;
    const KeyIcon* m_icon = nullptr;
    QRectF m_iconRect;
    QPainterPath m_label;
    QPainterPath m_labelShade;
    QRectF m_labelRect;
    bool m_pressed = false;
};

// A function key ("{del}", "enter", "?123", ...), and the header's close and paste keys.
class DarkKey : public KeyFace {
public:
    explicit DarkKey(const QString& kid, qreal width = 60, qreal height = 60,
                     const KeyIcon* icon = nullptr);
    bool isLight() const override { return false; }
};

// A character key; a press also asks the device for a short vibration.
class LightKey : public KeyFace {
public:
    explicit LightKey(const QString& kid, qreal width = 50, qreal height = 60,
                      const KeyIcon* icon = nullptr, DeviceLayer* vibrator = nullptr);
    bool isLight() const override { return true; }
    void press() override;

private:
    DeviceLayer* m_vibrator = nullptr;
};

struct KeyFactory {
    // A DarkKey for "D", else a LightKey.
    static std::unique_ptr<IKey> getKey(const QString& c, qreal w, qreal h,
                                        const QString& t = QStringLiteral("L"),
                                        const KeyIcon* icon = nullptr,
                                        DeviceLayer* vibrator = nullptr);
};

// The bold face of every key label and of the preview.
QFont keyLabelFont(int pixelSize);

} // namespace ozlet
