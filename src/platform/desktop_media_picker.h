#pragma once

#include "platform/media_picker.h"

namespace ozlet {

// File dialogs stand for the gallery and the video picker; a desktop has no camera interface.
class DesktopMediaPicker : public MediaPicker {
public:
    bool canBrowseImages() const override { return true; }
    bool canBrowseVideos() const override { return true; }
    bool hasCamera() const override { return false; }

    void browseImage(Picked picked, Ended cancelled, Ended failed) override;
    void browseVideo(Picked picked, Ended cancelled) override;
    void capture(Capture kind, Picked picked, Ended cancelled, Ended failed) override;
};

} // namespace ozlet
