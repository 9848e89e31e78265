#pragma once
// The platform services a window may use. Production code fills it with the real services
// (app/main.cpp); tests fill it with doubles. Nothing here is owned: the builder owns them.

namespace ld {

class FormManager;
class MessageService;
class Clock;
class ScreenInfo;
class FileSystem;
class RegistryStore;
class SettingsStore;
class Shell;
class PrinterService;
class ThumbnailCache;

struct Services {
    FormManager* forms = nullptr;
    MessageService* messages = nullptr;
    Clock* clock = nullptr;
    ScreenInfo* screen = nullptr;
    FileSystem* files = nullptr;
    RegistryStore* registry = nullptr;
    SettingsStore* settings = nullptr;
    Shell* shell = nullptr;
    PrinterService* printer = nullptr;
    ThumbnailCache* thumbnails = nullptr; // none: thumbnails are decoded from the photos
};

} // namespace ld
