// The library's calls into the page: functions of the page's script (page_calls.js),
// each run on the page's thread while the caller waits, and the answers it gives
// later.
#include "platform/web/page.h"

#include <cstring>

#include "platform/json_text.h"
#include "platform/web/pending_answer.h"

extern "C" {
// The script's side of these calls takes only numbers and addresses, so flags travel as int and
// structured data as JSON text. C linkage keeps the names plain for the script to match.
void gravo_page_open_window(int number, const char* title, int width, int height, int caption);
void gravo_page_show_window(int number);
void gravo_page_close_window(int number);
void gravo_page_painted_ready(int number);
void gravo_page_open_menu(int number, const char* entries);
// The answer address is opaque to the page, which hands it back as the pending argument of
// gravo_web_answer, or of gravo_web_picture for a decoded picture.
void gravo_page_ask(const char* question, void* answer);
void gravo_page_decode(const void* bytes, int length, const char* mimeType, void* answer);
void gravo_page_download(const char* path);
int gravo_page_print(const char* layout, const void* pixels, int width, int height);
}

namespace gravo::platform::web::page {

void openWindow(int number, const std::string& title, gdi::Size client, bool caption) {
    gravo_page_open_window(number, title.c_str(), client.width, client.height, caption ? 1 : 0);
}

void showWindow(int number) {
    gravo_page_show_window(number);
}

void closeWindow(int number) {
    gravo_page_close_window(number);
}

void paintedReady(int number) {
    gravo_page_painted_ready(number);
}

// Shared by openMenu and gravo_web_menu, so both give the page the same form. No entries give [].
std::string menuText(const std::vector<MenuEntry>& entries) {
    JsonArray list;
    for (const MenuEntry& e : entries) {
        JsonObject entry;
        if (e.kind == MenuEntry::Kind::Separator) {
            entry.add("separator", true);
        } else {
            // The cast selects the double overload of add, which writes a whole id without a
            // fraction.
            entry.add("command", static_cast<double>(e.id));
            entry.add("text", e.text);
        }
        list.add(entry);
    }
    return list.text();
}

void openMenu(int number, const std::vector<MenuEntry>& entries) {
    // The temporary string lives until the call returns, so the page has to read the entries
    // during the call.
    gravo_page_open_menu(number, menuText(entries).c_str());
}

// Sends all fields whatever the kind; those a kind does not use go as empty strings or arrays.
std::string ask(const Question& question) {
    JsonObject q;
    q.add("kind", question.kind);
    q.add("caption", question.caption);
    q.add("text", question.text);
    q.add("icon", question.icon);
    q.add("answers", JsonArray::of(question.answers));
    q.add("patterns", JsonArray::of(question.patterns));
    // Lives on this thread's stack while the page holds its address, so the function must not
    // return before wait() has seen the answer given.
    PendingAnswer answer;
    // The question's text is gone once this statement ends, before the wait begins, so only the
    // answer's address may be kept by the page.
    gravo_page_ask(q.text().c_str(), &answer);
    answer.wait();
    return answer.text;
}

// The file's bytes are passed by address without a copy; they stay valid because the caller is
// held here until the answer comes.
std::optional<DecodedPicture> decode(std::span<const std::uint8_t> file, const char* mimeType) {
    PendingAnswer answer;
    gravo_page_decode(file.data(), static_cast<int>(file.size()), mimeType, &answer);
    answer.wait();
    // The page reports a failed decoding as 0 by 0. Testing this first also keeps negative sizes
    // away from the unsigned casts below.
    if (answer.width <= 0 || answer.height <= 0) return std::nullopt;
    DecodedPicture picture{answer.width, answer.height, {}};
    const std::size_t pixels =
        static_cast<std::size_t>(answer.width) * static_cast<std::size_t>(answer.height);
    // Four bytes a pixel: a 2 by 3 picture must bring 24. A size reported without pixel data
    // leaves bytes empty and is refused here.
    if (answer.bytes.size() != pixels * 4) return std::nullopt;
    picture.rgba.resize(pixels);
    // Copying the bytes keeps their order in memory. WebAssembly is little-endian, so red ends up
    // in the lowest byte of each value, where the reader in browser_codecs.cpp takes it from.
    std::memcpy(picture.rgba.data(), answer.bytes.data(), answer.bytes.size());
    return picture;
}

void download(const std::string& path) {
    gravo_page_download(path.c_str());
}

// The layout goes as JSON but the pixels as a bare address without the span's length, so they must
// hold width times height values.
bool print(const PrintedPage& printed) {
    JsonObject layout;
    layout.add("left", printed.at.left);
    layout.add("top", printed.at.top);
    layout.add("width", printed.at.width());
    layout.add("height", printed.at.height());
    layout.add("title", printed.title);
    layout.add("titleLeft", printed.titleAt.x);
    layout.add("titleTop", printed.titleAt.y);
    return gravo_page_print(layout.text().c_str(), printed.pixels.data(), printed.width,
                            printed.height) != 0;
}

}  // namespace gravo::platform::web::page
