// The window menu popup: layout, drawing, keyboard and pointer handling.
#include "platform/x11/window_menu.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>

#include "platform/x11/connection.h"
#include "platform/x11/palette.h"
#include "platform/x11/pixel_color.h"

namespace gravo::platform::x11 {
namespace {

using palette::kFace, palette::kHighlight, palette::kHighlightText, palette::kLight,
    palette::kShadow, palette::kText;
// Shows a popup of commands and separators and runs it from the X events passed to handle(). The
// constructor lays out the rows, creates and maps the popup and grabs the input; the row positions
// in tops_ serve both draw() and itemAt(), so what is seen and what is hit agree. Keys and pointer
// move highlight_, choose an entry or close the menu. choose() stores the entry's id in chosen_
// and then calls close(), after which handle() refuses events and draw() does nothing.
constexpr int kTextIndent = 20;
constexpr int kSeparatorHeight = 7;
constexpr long kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

}  // namespace

WindowMenu::WindowMenu(Connection& connection, std::vector<MenuEntry> entries, gdi::Point screenAt)
    : connection_(connection), display_(connection.display()), entries_(std::move(entries)) {
    font_ = XLoadQueryFont(display_, "fixed");
    // Without the font the rows are still laid out, 10 + 3 + 8 = 21 pixels high, and the menu can
    // be used, but draw() leaves out the text.
    const int ascent = font_ ? font_->ascent : 10;
    const int descent = font_ ? font_->descent : 3;
    itemHeight_ = ascent + descent + 8;
    separatorHeight_ = kSeparatorHeight;

    // Four pixels are kept free above the first row and below the last. With 21-pixel rows, a
    // command, a separator and a command get tops 4, 25 and 32, and the height is 53 + 4 = 57.
    int height = 4;
    width_ = 120;
    for (const MenuEntry& e : entries_) {
        // Separators get a top as well, so that tops_ and entries_ share their indices.
        tops_.push_back(height);
        if (e.kind == MenuEntry::Kind::Separator) {
            height += separatorHeight_;
            continue;
        }
        height += itemHeight_;
        if (font_)
            width_ = std::max(width_,
                              XTextWidth(font_, e.text.c_str(), static_cast<int>(e.text.size())) +
                                  2 * kTextIndent);
    }
    height += 4;
    height_ = height;

    // Keep it on the screen.
    const int screenW = DisplayWidth(display_, connection.screen());
    const int screenH = DisplayHeight(display_, connection.screen());
    // The 2 is the one-pixel border on both sides, which X does not count in the width: on a
    // 1024-pixel screen a 120-pixel menu starts at 902 at most. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow.
    const int x = std::clamp(screenAt.x, 0, std::max(0, screenW - width_ - 2));
    const int y = std::clamp(screenAt.y, 0, std::max(0, screenH - height - 2));

    const Visual* visual = DefaultVisual(display_, connection.screen());
    XSetWindowAttributes a{};
    // Keeps the window manager from framing or placing the popup, and lets the map request take
    // effect directly. The pointer grab below needs that, as it fails on a window that is not
    // viewable.
    a.override_redirect = True;
    a.background_pixel = pixelColor(visual, kFace);
    a.border_pixel = pixelColor(visual, kShadow);
    a.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | kPointerEvents;
    popup_ =
        XCreateWindow(display_, connection.root(), x, y, static_cast<unsigned>(width_),
                      static_cast<unsigned>(height), 1, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask, &a);
    XStoreName(display_, popup_, kTitle);
    const Atom type = connection.atoms().netWmWindowTypePopupMenu;
    XChangeProperty(display_, popup_, connection.atoms().netWmWindowType, XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    gc_ = XCreateGC(display_, popup_, 0, nullptr);
    if (font_) XSetFont(display_, gc_, font_->fid);
    XMapRaised(display_, popup_);
    // The popup takes the keyboard and the pointer while it is open, so that keys
    // reach it wherever the focus was and a click elsewhere closes it.
    grabbed_ = XGrabPointer(display_, popup_, True, static_cast<unsigned>(kPointerEvents),
                            GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    XGrabKeyboard(display_, popup_, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    // Highlights the first command before the first Expose is handled, so Return works at once.
    moveHighlight(+1);
    XFlush(display_);
}

// close() has already run if the user chose or dismissed something, and then does nothing here.
// The GC and font outlive the popup and are released only now.
WindowMenu::~WindowMenu() {
    close();
    if (!connection_.lost()) {
        if (gc_) XFreeGC(display_, gc_);
        if (font_) XFreeFont(display_, font_);
    } else {
        Connection::park(gc_);
        Connection::park(font_);
    }
}

void WindowMenu::close() {
    if (!open_) return;
    // Cleared before the connection is checked, so the menu counts as closed even when the server
    // can no longer be told.
    open_ = false;
    if (connection_.lost()) return;
    XUngrabPointer(display_, CurrentTime);
    XUngrabKeyboard(display_, CurrentTime);
    XDestroyWindow(display_, popup_);
    XFlush(display_);
}

int WindowMenu::itemAt(int y) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].kind == MenuEntry::Kind::Separator) continue;
        // The lower edge belongs to the next row: with top 4 and height 21, y from 4 to 24 hits
        // this one. Separators and the margins give -1.
        if (y >= tops_[i] && y < tops_[i] + itemHeight_) return static_cast<int>(i);
    }
    return -1;
}

// Steps from the current row to the next command, wrapping at the ends and passing over other
// kinds. At most n tries are made, so a menu without commands leaves highlight_ unchanged instead
// of looping.
void WindowMenu::moveHighlight(int step) {
    const int n = static_cast<int>(entries_.size());
    if (n == 0) return;
    int i = highlight_;
    for (int tries = 0; tries < n; ++tries) {
        // With nothing highlighted, a step down starts at the first entry and a step up at the
        // last. Adding n keeps the remainder from going negative: from 0 up in a menu of 3 gives
        // (0 - 1 + 3) % 3 = 2.
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (entries_[static_cast<std::size_t>(i)].kind == MenuEntry::Kind::Command) {
            highlight_ = i;
            return;
        }
    }
}

// Accepts the -1 that itemAt() gives for a miss, and leaves the menu open then.
void WindowMenu::choose(int index) {
    if (index < 0 || entries_[static_cast<std::size_t>(index)].kind != MenuEntry::Kind::Command)
        return;
    chosen_ = entries_[static_cast<std::size_t>(index)].id;
    close();
}

void WindowMenu::draw() {
    if (!open_) return;
    const Visual* visual = DefaultVisual(display_, connection_.screen());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const MenuEntry& e = entries_[i];
        const int top = tops_[i];
        if (e.kind == MenuEntry::Kind::Separator) {
            // A dark line with a light one below looks engraved. In a 7-pixel separator they lie 3
            // and 4 pixels below its top.
            const int mid = top + separatorHeight_ / 2;
            XSetForeground(display_, gc_, pixelColor(visual, kShadow));
            XDrawLine(display_, popup_, gc_, 2, mid, width_ - 3, mid);
            XSetForeground(display_, gc_, pixelColor(visual, kLight));
            XDrawLine(display_, popup_, gc_, 2, mid + 1, width_ - 3, mid + 1);
            continue;
        }
        const bool lit = static_cast<int>(i) == highlight_;
        // Every row's background is filled, lit or not, which wipes the previous highlight when it
        // has moved.
        XSetForeground(display_, gc_, pixelColor(visual, lit ? kHighlight : kFace));
        XFillRectangle(display_, popup_, gc_, 2, top, static_cast<unsigned>(width_ - 4),
                       static_cast<unsigned>(itemHeight_));
        if (!font_) continue;
        XSetForeground(display_, gc_, pixelColor(visual, lit ? kHighlightText : kText));
        // Centers the text: with ascent 11 and descent 2 the row is 21 high and the baseline 15
        // below its top, leaving 4 pixels above and below.
        const int baseline = top + (itemHeight_ + font_->ascent - font_->descent) / 2;
        XDrawString(display_, popup_, gc_, kTextIndent, baseline, e.text.c_str(),
                    static_cast<int>(e.text.size()));
    }
    XFlush(display_);
}

// Returns whether the menu consumed the event; on false the caller still has it to deal with. Key
// events are taken whichever window they name.
bool WindowMenu::handle(const XEvent& e) {
    if (!open_) return false;
    const bool onPopup = e.xany.window == popup_;
    switch (e.type) {
        case Expose:
            if (!onPopup) return false;
            // Exposures come in a series whose count runs down to 0. As draw() repaints all rows,
            // once at the end is enough.
            if (e.xexpose.count == 0) draw();
            return true;
        case KeyPress: {
            // XLookupKeysym wants a non-const event, hence the copy. Index 0 is the keysym without
            // modifiers.
            XKeyEvent key = e.xkey;
            switch (XLookupKeysym(&key, 0)) {
                case XK_Up:
                case XK_KP_Up:
                    moveHighlight(-1);
                    break;
                case XK_Down:
                case XK_KP_Down:
                    moveHighlight(+1);
                    break;
                case XK_Home:
                case XK_KP_Home:
                    // Clearing the highlight makes moveHighlight() start from the end of the list
                    // that the step's direction implies.
                    highlight_ = -1;
                    moveHighlight(+1);
                    break;
                case XK_End:
                case XK_KP_End:
                    highlight_ = -1;
                    moveHighlight(-1);
                    break;
                case XK_Return:
                case XK_KP_Enter:
                case XK_space:
                    choose(highlight_);
                    return true;
                case XK_Escape:
                case XK_F10:
                case XK_Menu:
                    close();
                    return true;
                default:
                    // Other keys are swallowed, so that typing does not reach the window behind
                    // the open menu.
                    return true;
            }
            draw();
            return true;
        }
        case KeyRelease:
            return true;
        case MotionNotify:
            if (onPopup) {
                const int item = itemAt(e.xmotion.y);
                // Over a separator or margin the old highlight stays, and a redraw happens only
                // when the row changes.
                if (item >= 0 && item != highlight_) {
                    highlight_ = item;
                    draw();
                }
            }
            return true;
        case ButtonPress: {
            // While the pointer is grabbed, a click outside our windows is reported on the popup
            // too, with coordinates beyond its edges. The window alone therefore does not show
            // that the click was inside.
            const bool within = onPopup && e.xbutton.x >= 0 && e.xbutton.x < width_ &&
                                e.xbutton.y >= 0 && e.xbutton.y < height_;
            if (!within) close();
            return true;
        }
        case ButtonRelease:
            // Choosing on release rather than on press lets the user press, drag to another row
            // and let go there.
            if (onPopup && e.xbutton.x >= 0 && e.xbutton.x < width_) choose(itemAt(e.xbutton.y));
            return true;
        default:
            return false;
    }
}

}  // namespace gravo::platform::x11
