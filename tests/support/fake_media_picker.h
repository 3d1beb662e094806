/*
 * Lets a test step an asynchronous picker by hand: a browse or capture call parks its callbacks in
 * wait(), and a later answer takes all three out and runs one. One request is held at a time, so
 * opening again before an answer replaces the parked callbacks without running them.
 */
#pragma once

#include <QStringList>

#include "platform/media_picker.h"

namespace ozlet {

// A gallery, camera and video picker that waits for the test: it notes what was opened
// ("image", "video", "camera-picture", "camera-video") and answers with pick, cancel or fail.
class FakeMediaPicker : public MediaPicker {
public:
    bool images = true;
    bool videos = true;
    bool camera = true;
    QStringList opened;

    bool canBrowseImages() const override { return images; }
    bool canBrowseVideos() const override { return videos; }
    bool hasCamera() const override { return camera; }

    void browseImage(Picked picked, Ended cancelled, Ended failed) override {
        wait(QStringLiteral("image"), std::move(picked), std::move(cancelled), std::move(failed));
    }
    void browseVideo(Picked picked, Ended cancelled) override {
        // A video request has no failure callback, so fail() on it ends the request but returns
        // false.
        wait(QStringLiteral("video"), std::move(picked), std::move(cancelled), nullptr);
    }
    void capture(Capture kind, Picked picked, Ended cancelled, Ended failed) override {
        wait(kind == Capture::Video ? QStringLiteral("camera-video")
                                    : QStringLiteral("camera-picture"),
             std::move(picked), std::move(cancelled), std::move(failed));
    }

    bool waiting() const { return bool(m_picked); }
    // Answers the open picker; false when none is open.
    bool pick(const QString& path) {
        auto answer = take().picked;
        return answer ? (answer(path), true) : false;
    }
    bool cancel() {
        auto answer = take().cancelled;
        return answer ? (answer(), true) : false;
    }
    bool fail() {
        auto answer = take().failed;
        return answer ? (answer(), true) : false;
    }

private:
    struct Answers {
        Picked picked;
        Ended cancelled;
        Ended failed;
    };
    void wait(const QString& what, Picked picked, Ended cancelled, Ended failed) {
        opened.append(what);
        m_picked = std::move(picked);
        m_cancelled = std::move(cancelled);
        m_failed = std::move(failed);
    }
    // Clears the members before the caller runs a callback, so a callback that opens the picker
    // again keeps its new request. The explicit nullptr matters because a moved-from function
    // object may still test true, and waiting() would then report a request that is over.
    Answers take() {
        Answers a{std::move(m_picked), std::move(m_cancelled), std::move(m_failed)};
        m_picked = nullptr;
        m_cancelled = nullptr;
        m_failed = nullptr;
        return a;
    }

    Picked m_picked;
    Ended m_cancelled;
    Ended m_failed;
};

} // namespace ozlet
