#pragma once
// The outcome of a registry or settings-store operation.

#include <QString>

namespace ld {

enum class StoreError {
    None,
    NotFound,     // the key or value does not exist
    HasSubKeys,   // a key with sub-keys cannot be deleted on its own
    ReadOnly,     // the value or key belongs to the read-only defaults layer
    WriteFailed,  // the store could not be written to disk (nothing changed)
    CreateFailed, // a key could not be created
    Other,
};

struct StoreStatus {
    StoreError error = StoreError::None;
    int code = 0; // a system-style number for "Unknown Error: " messages; 0 on success
    QString text;

    bool ok() const { return error == StoreError::None; }
    explicit operator bool() const { return ok(); }

    static StoreStatus success() { return {}; }
    static StoreStatus failure(StoreError error, int code, const QString& text) {
        return StoreStatus{error, code, text};
    }
};

} // namespace ld
