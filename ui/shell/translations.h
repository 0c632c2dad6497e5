#pragma once

namespace kvor::ui {

// Makes Qt's own texts Russian whatever the system's language: the buttons of the standard
// boxes, the file dialogs, the context menus of entry fields. Call once the application object
// exists. False when Qt's Russian translations are not installed (the texts then stay as the
// system gives them).
bool InstallRussianTranslations();

}  // namespace kvor::ui
