#include "ui/animator.h"

#include <QGraphicsObject>
#include <QGraphicsWidget>
#include <QWidget>
#include <cmath>

#include "platform/platform.h"
#include "ui/button.h"
#include "ui/list_view.h"
#include "ui/stage.h"

namespace ozlet::ui {

namespace {

constexpr int FrameMs = 16;

qreal outExpo(qreal t) {
    if (t >= 1.0)
        return 1.0;
    return 1.0 - std::pow(2.0, -10.0 * t);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
                            float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
}

QColor tintOf(QObject* target) {
    auto* b = qobject_cast<Button*>(target);
    if (b == nullptr || !b->tint().isValid())
        return QColor(Qt::white);
    return b->tint();
}

} // namespace

QEasingCurve easeOutExpo() {
    QEasingCurve curve;
    curve.setCustomType(outExpo);
    return curve;
}

namespace {
// A widget inside a panel has no stage item to fade or turn; one that paints itself with an
// opacity or a turn declares it as the property "paintOpacity" or "paintRotation".
const char* ownPaintProperty(const QObject* t, Prop prop) {
    if (qobject_cast<const QGraphicsObject*>(t) != nullptr)
        return nullptr;
    const char* name = prop == Prop::Alpha      ? "paintOpacity"
                       : prop == Prop::Rotation ? "paintRotation"
                                                : nullptr;
    return name != nullptr && t->metaObject()->indexOfProperty(name) >= 0 ? name : nullptr;
}
} // namespace

QObject* animationTarget(QObject* target, Prop prop) {
    if (prop == Prop::Tint || prop == Prop::ScrollY)
        return target;
    if (auto* w = qobject_cast<QWidget*>(target)) {
        if (StageItem* item = itemOf(w))
            return item;
    }
    return target;
}

double Animator::read(QObject* target, Prop prop) {
    QObject* t = animationTarget(target, prop);
    if (prop == Prop::ScrollY) {
        if (auto* list = qobject_cast<ListView*>(t))
            return list->scrollPosition();
        return t->property("scrollPosition").toDouble();
    }
    if (const char* own = ownPaintProperty(t, prop))
        return t->property(own).toDouble();
    if (auto* g = qobject_cast<QGraphicsObject*>(t)) {
        switch (prop) {
        case Prop::X:
            return g->x();
        case Prop::Y:
            return g->y();
        case Prop::Alpha:
            return g->opacity();
        case Prop::Scale:
            return g->scale();
        case Prop::Rotation:
            return g->rotation();
        case Prop::Width:
            return g->boundingRect().width();
        case Prop::Height:
            return g->boundingRect().height();
        case Prop::Tint:
        case Prop::ScrollY:
            return 0;
        }
    }
    if (auto* w = qobject_cast<QWidget*>(t)) {
        switch (prop) {
        case Prop::X:
            return w->x();
        case Prop::Y:
            return w->y();
        case Prop::Width:
            return w->width();
        case Prop::Height:
            return w->height();
        case Prop::Alpha:
            return 1;
        case Prop::Scale:
            return 1;
        default:
            return 0;
        }
    }
    return 0;
}

void Animator::write(QObject* target, Prop prop, double value) {
    QObject* t = animationTarget(target, prop);
    if (prop == Prop::ScrollY) {
        if (auto* list = qobject_cast<ListView*>(t))
            list->setScrollPosition(value);
        else if (t->metaObject()->indexOfProperty("scrollPosition") >= 0)
            t->setProperty("scrollPosition", value);
        return;
    }
    if (const char* own = ownPaintProperty(t, prop)) {
        t->setProperty(own, prop == Prop::Alpha ? qBound(0.0, value, 1.0) : value);
        return;
    }
    if (auto* g = qobject_cast<QGraphicsObject*>(t)) {
        auto* gw = qobject_cast<QGraphicsWidget*>(g);
        switch (prop) {
        case Prop::X:
            g->setX(value);
            return;
        case Prop::Y:
            g->setY(value);
            return;
        case Prop::Alpha:
            g->setOpacity(qBound(0.0, value, 1.0));
            return;
        case Prop::Scale:
            g->setScale(value);
            return;
        case Prop::Rotation:
            g->setRotation(value);
            return;
        case Prop::Width:
            if (gw != nullptr)
                gw->resize(value, gw->size().height());
            return;
        case Prop::Height:
            if (gw != nullptr)
                gw->resize(gw->size().width(), value);
            return;
        case Prop::Tint:
        case Prop::ScrollY:
            return;
        }
    }
    if (auto* w = qobject_cast<QWidget*>(t)) {
        const int v = int(std::lround(value));
        switch (prop) {
        case Prop::X:
            w->move(v, w->y());
            return;
        case Prop::Y:
            w->move(w->x(), v);
            return;
        case Prop::Width:
            w->resize(v, w->height());
            return;
        case Prop::Height:
            w->resize(w->width(), v);
            return;
        default:
            // Opacity, scale and turning need a stage item: a widget inside a panel has none.
            return;
        }
    }
}

Animator::Animator(Clock& clock, Timers& timers, QObject* parent)
    : QObject(parent), m_clock(clock), m_timers(timers) {}

Animator::~Animator() {
    if (m_frameTimer != 0)
        m_timers.stop(m_frameTimer);
    if (m_soonTimer != 0)
        m_timers.stop(m_soonTimer);
}

void Animator::animate(QObject* target, Prop prop, double to, int durationMs, Options options) {
    if (target == nullptr)
        return;
    Anim a;
    a.target = animationTarget(target, prop);
    a.prop = prop;
    a.to = to;
    a.easing = options.easing;
    a.onDone = std::move(options.onDone);
    add(std::move(a), durationMs, options.delayMs);
}

void Animator::animateTint(QObject* target, const QColor& to, int durationMs, Options options) {
    if (target == nullptr)
        return;
    Anim a;
    a.target = target;
    a.prop = Prop::Tint;
    a.toColor = to;
    a.easing = options.easing;
    a.onDone = std::move(options.onDone);
    add(std::move(a), durationMs, options.delayMs);
}

void Animator::add(Anim a, int durationMs, int delayMs) {
    stop(a.target, a.prop);
    a.begin = m_clock.nowMs() + scaled(qMax(0, delayMs));
    a.duration = scaled(qMax(0, durationMs));
    const bool now = a.begin <= m_clock.nowMs();
    m_anims.append(std::move(a));
    if (now) {
        Anim& added = m_anims.last();
        added.started = true;
        added.from = read(added.target, added.prop);
        added.fromColor = tintOf(added.target);
        if (added.duration == 0)
            apply(added, 1.0);
    }
    ensureTicking(now && m_anims.last().duration == 0);
}

qint64 Animator::scaled(int ms) const {
    if (m_speed <= 0)
        return 0;
    return qint64(std::llround(ms / m_speed));
}

void Animator::setSpeed(double factor) {
    m_speed = factor < 0 ? 0 : factor;
}

void Animator::stop(QObject* target, Prop prop) {
    QObject* t = animationTarget(target, prop);
    for (qsizetype i = m_anims.size() - 1; i >= 0; --i) {
        if (m_anims[i].target == t && m_anims[i].prop == prop)
            m_anims.removeAt(i);
    }
}

void Animator::stopAll(QObject* target) {
    for (Prop p : {Prop::X, Prop::Y, Prop::Alpha, Prop::Width, Prop::Height, Prop::Scale,
                   Prop::Rotation, Prop::Tint, Prop::ScrollY})
        stop(target, p);
}

bool Animator::isRunning(QObject* target, Prop prop) const {
    QObject* t = animationTarget(target, prop);
    for (const Anim& a : m_anims) {
        if (a.target == t && a.prop == prop)
            return true;
    }
    return false;
}

void Animator::apply(Anim& a, double progress) {
    if (a.target == nullptr)
        return;
    const double eased = a.easing.valueForProgress(qBound(0.0, progress, 1.0));
    if (a.prop == Prop::Tint) {
        if (auto* b = qobject_cast<Button*>(a.target.data()))
            b->setTint(progress >= 1.0 ? a.toColor : mix(a.fromColor, a.toColor, eased));
        return;
    }
    write(a.target, a.prop, progress >= 1.0 ? a.to : a.from + (a.to - a.from) * eased);
}

void Animator::ensureTicking(bool soon) {
    if (soon && m_soonTimer == 0) {
        m_soonTimer = m_timers.startOneShot(0, [this] {
            m_soonTimer = 0;
            tick();
        });
    }
    if (m_frameTimer == 0 && !m_anims.isEmpty())
        m_frameTimer = m_timers.startRepeating(FrameMs, [this] { tick(); });
}

void Animator::tick() {
    const qint64 now = m_clock.nowMs();
    QList<std::function<void()>> done;
    for (qsizetype i = 0; i < m_anims.size();) {
        Anim& a = m_anims[i];
        if (a.target == nullptr) {
            m_anims.removeAt(i); // target gone: nothing to finish
            continue;
        }
        if (now < a.begin) {
            ++i;
            continue;
        }
        if (!a.started) {
            a.started = true;
            a.from = read(a.target, a.prop);
            a.fromColor = tintOf(a.target);
        }
        const double progress = a.duration <= 0 ? 1.0 : double(now - a.begin) / a.duration;
        apply(a, progress);
        if (progress >= 1.0) {
            if (a.onDone)
                done.append(std::move(a.onDone));
            m_anims.removeAt(i);
            continue;
        }
        ++i;
    }
    if (m_anims.isEmpty() && m_frameTimer != 0) {
        m_timers.stop(m_frameTimer);
        m_frameTimer = 0;
    }
    // Callbacks last: they may start new animations.
    for (auto& f : done)
        f();
}

} // namespace ozlet::ui
