// The app's makers: the devices come from the device module (platform/device_module.cpp) beside
// the app, loaded on the first use of any of them. Without the module the app says so once and
// goes on without those devices.
#include <QCoreApplication>
#include <QFile>

#include "platform/device_makers.h"
#include "platform/on_demand.h"

namespace ozlet {

namespace {

void* deviceModule() {
    static void* const handle =
        ondemand::open(QFile::encodeName(QCoreApplication::applicationDirPath() +
                                         QLatin1String("/libozlet_devices.so"))
                           .constData());
    return handle;
}

template <class Device> std::unique_ptr<Device> make(const char* entry) {
    using Maker = Device* (*)();
    const auto maker = reinterpret_cast<Maker>(ondemand::resolve(deviceModule(), entry));
    return std::unique_ptr<Device>(maker != nullptr ? maker() : nullptr);
}

} // namespace

std::unique_ptr<Microphone> makeDesktopMicrophone() {
    return make<Microphone>("ozlet_make_microphone");
}

std::unique_ptr<AudioOut> makeDesktopAudioOut() {
    return make<AudioOut>("ozlet_make_audio_out");
}

std::unique_ptr<CameraList> makeDesktopCameraList() {
    return make<CameraList>("ozlet_make_camera_list");
}

std::unique_ptr<Position> makeQtPosition() {
    return make<Position>("ozlet_make_position");
}

} // namespace ozlet
