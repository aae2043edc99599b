// What the page's thread (the browser's main thread) does for the library. Each call
// is carried out on the page's thread while the calling thread waits: the page owns
// the document, its canvases and dialogs. Questions put to the user (dialogs,
// message boxes) and the browser's own work that takes its time (decoding and
// encoding pictures) answer later: the calling thread waits for the answer, the
// page never does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/window.h"

namespace gravo::platform::web::page {

// ---- windows ----
void openWindow(int number, const std::string& title, gdi::Size client, bool caption);
void showWindow(int number);
void closeWindow(int number);
// Tells the page that the window has painted pixels for it to take
// (WebWindow::takePainted); returns at once.
void paintedReady(int number);
void openMenu(int number, const std::vector<MenuEntry>& entries);
// The entries as the page reads them (JSON: {command, text} or {separator}).
std::string menuText(const std::vector<MenuEntry>& entries);

// ---- questions ----
struct Question {
    std::string kind;     // "message", "open", "save"
    std::string caption;
    std::string text;
    std::vector<std::string> answers;  // the buttons: "ok", "cancel", "yes", "no"
    std::vector<std::string> patterns;  // open and save: "*.bmp"...
    std::string icon;                   // message: "error", "warning", "information", "question"
};
// The button pressed ("cancel" when the page went away), and for a save or open
// dialog after it a new line and the file's path.
std::string ask(const Question& question);

// ---- the browser's pictures ----
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;  // bytes R, G, B, A
};
// The picture the browser decodes from the file's bytes (PNG, JPEG, GIF: its first
// frame), colours as stored; nothing when it cannot.
std::optional<DecodedPicture> decode(std::span<const std::uint8_t> file, const char* mimeType);
// ---- files and printing ----
// Offers the file of the program's file system as a download named as its last part.
void download(const std::string& path);
struct PrintedPage {
    std::span<const std::uint32_t> pixels;  // the picture (ours, 0x00RRGGBB), row after row
    int width = 0;
    int height = 0;
    gdi::Rect at{};  // where it goes, in CSS pixels from the printable area's corner
    std::string title;
    gdi::Point titleAt{};
};
// Opens the browser's print of the page; false when the page could not.
bool print(const PrintedPage& printed);

}  // namespace gravo::platform::web::page
