#pragma once

#include <QByteArray>

namespace ozlet {

// Holds the app's own secret key (32 random bytes) that protects the saved login at rest.
class KeyStore {
public:
    virtual ~KeyStore() = default;
    // The key, or an empty array when none could be had.
    virtual QByteArray appKey() const = 0;
};

} // namespace ozlet
