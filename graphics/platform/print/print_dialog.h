// The print dialog: the list of printers with one preselected, OK / Cancel, shown
// through the dialog tool as a modal dialog of a window (or of none).
#pragma once

#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/print/printers.h"

namespace gravo::platform::print {

struct PrinterChoice {
    enum class Outcome {
        Chosen,     // the user confirmed printer
        Cancelled,  // the user cancelled, or the dialog failed
        NoDialog,   // no display or no dialog tool: nothing was shown
    };
    Outcome outcome = Outcome::Cancelled;
    std::string printer;
};

// The arguments the tool is started with (the list, with preselected checked).
std::vector<std::string> printDialogArguments(const std::vector<Printer>& printers,
                                              const std::string& preselected);

// Shows the dialog with the printers of the system; owner (may be null) keeps
// painting while it is open. Without a display nothing is asked of the system.
PrinterChoice choosePrinter(const std::string& preselected, WindowHandle owner);

}  // namespace gravo::platform::print
