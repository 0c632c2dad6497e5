#pragma once

namespace kvor::ui {

// The program speaks Russian whatever the system's language: numbers and dates shown with ","
// and as dd.mm.yyyy, the month and day names of every calendar, the sizes and dates in the file
// dialogs. Sets Qt's default locale to Russian (Russia); the one place that does. Call before
// any window is made: a widget takes the default locale when it is created.
void UseRussianLocale();

// Makes Qt's own texts Russian whatever the system's language: the buttons of the standard
// boxes, the file dialogs, the context menus of entry fields. Call once the application object
// exists; it calls UseRussianLocale too. False when Qt's Russian translations are not installed
// (the texts then stay as the system gives them).
bool InstallRussianTranslations();

}  // namespace kvor::ui
