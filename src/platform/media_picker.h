#pragma once

#include <QString>
#include <functional>

namespace ozlet {

// The device's gallery, camera and video picker. Every call returns at once; exactly one of
// its callbacks runs later: picked with the chosen file's absolute path, cancelled, or failed.
class MediaPicker {
public:
    using Picked = std::function<void(const QString& path)>;
    using Ended = std::function<void()>;
    enum class Capture { Picture, Video };

    virtual ~MediaPicker() = default;
    virtual bool canBrowseImages() const = 0;
    virtual bool canBrowseVideos() const = 0;
    virtual bool hasCamera() const = 0;

    virtual void browseImage(Picked picked, Ended cancelled, Ended failed) = 0;
    virtual void browseVideo(Picked picked, Ended cancelled) = 0;
    virtual void capture(Capture kind, Picked picked, Ended cancelled, Ended failed) = 0;
};

} // namespace ozlet
