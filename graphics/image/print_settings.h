// pd_Printer: the printer the user chose last, kept for the rest of the process so
// that the next print dialog starts from it. Two windows' menus may print at once:
// the record has a lock of its own, held only while it is read or changed (never
// while a dialog is open, so one dialog does not hold up the other).
#pragma once

#include <mutex>
#include <string>

namespace gravo::image {

class PrintSettings {
public:
    // The remembered printer; empty until a call has found one.
    std::string printer() const {
        std::lock_guard lock(mutex_);
        return printer_;
    }
    // Remembers printer unless one is remembered already; returns the one kept.
    std::string rememberFirst(const std::string& printer) {
        std::lock_guard lock(mutex_);
        if (printer_.empty()) printer_ = printer;
        return printer_;
    }
    void remember(const std::string& printer) {
        std::lock_guard lock(mutex_);
        printer_ = printer;
    }
    void forget() {
        std::lock_guard lock(mutex_);
        printer_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::string printer_;
};

extern PrintSettings pd_Printer;

}  // namespace gravo::image
