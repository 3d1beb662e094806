#pragma once

#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include "chat_fixture.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_receive.h"
#include "messaging/chat_screen.h"
#include "screens/im_panel.h"
#include "shell/texts.h"
#include "ui/animator.h"
#include "ui/visibility.h"
#include <QMovie>

namespace ozlet::test {

// The chat with alice on screen: the screen and its pop-ups wired, the emoticon tables loaded,
// the chat opened by the app (its empty history already read), animations instant unless a
// test lets them run.
struct ChatScreenFixture : ChatFixture {
    ChatScreenFixture() {
        setupChatPopups(s);
        setupImScreen(s);
        loadsmileys(s);
        loadanimotes(s);
        s.IMTab->show();
        startim(s);
        loadimhistory(s, s.wuser);
        s.animator->setSpeed(0);
        s.cancel = englishMessage(&TextTable::cancel);
    }

    IMPanel& im() { return *s.IMTab; }
    ui::TouchPane& pane() { return *s.IMTab->imOutput; }
    ChatBubble* bubble(int i) { return s.imBox.value(i - 1); }

    // Lets queued completions and zero-length animations run.
    void settle(int ms = 0) {
        fp.clock.advance(ms);
        QCoreApplication::processEvents();
    }

    // Mouse on the bubble pane, in its own coordinates.
    void mouse(QEvent::Type type, QPointF at) {
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, pane().mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&pane(), &e);
    }
    void press(QPointF at) { mouse(QEvent::MouseButtonPress, at); }
    void moveTo(QPointF at) { mouse(QEvent::MouseMove, at); }
    void release(QPointF at) { mouse(QEvent::MouseButtonRelease, at); }
    void wheel(int delta) {
        const QPointF at(240, 300);
        QWheelEvent e(at, pane().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&pane(), &e);
    }
    // A point of the column as a point of the pane.
    QPointF inPane(QPointF inColumn) { return inColumn + QPointF(pane().column()->pos()); }
};

} // namespace ozlet::test
