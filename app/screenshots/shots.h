#pragma once

// The screenshot tool of the README (scripts/screenshots.sh runs it under Xvfb):
//   kvor2014_screenshots OUTPUT_FOLDER
// Each area of the program adds its scenes in a file of this folder:
//
//   namespace {
//   bool ForeignIncome(const QString& folder) {
//     kvor::ui::TFormMain window;
//     kvor::shots::ShowWindow(window);
//     … fill the return, open the screen …
//     return kvor::shots::Shoot(window, folder + QStringLiteral("/foreign-income.png"));
//   }
//   [[maybe_unused]] const int kRegistered = kvor::shots::AddScene(40, ForeignIncome);
//   }  // namespace
//
// Scenes run in the order of their numbers, each with the program folder prepared and fresh
// settings; a scene returns false when a picture could not be taken.

#include <QString>
#include <functional>

class QAbstractButton;
class QDialog;
class QWidget;

namespace kvor::ui {
class TFormMain;
}

namespace kvor::shots {

using Scene = std::function<bool(const QString& folder)>;
int AddScene(int order, Scene scene);

// Lets the event loop run for a while (the window paints itself).
void Wait(int milliseconds);
// Takes the picture of a window (with its frame under X) into `path`.
bool Shoot(QWidget& window, const QString& path);
// Presses `button`, which opens a modal window; takes that window's picture, then lets `answer`
// close it (by default it is cancelled).
bool ShootModal(QAbstractButton* button, const QString& path,
                const std::function<void(QDialog*)>& answer = {});
// Runs `open`, which opens a modal window (a dialog of a list command, say); takes its picture
// (none for an empty path: the answer takes its own), then lets `answer` close it (by default it
// is cancelled).
bool ShootModalOf(const std::function<void()>& open, const QString& path,
                  const std::function<void(QDialog*)>& answer = {});
// Puts the main window at the top left corner at 1000 x 760 and shows it.
void ShowWindow(ui::TFormMain& window);

}  // namespace kvor::shots
