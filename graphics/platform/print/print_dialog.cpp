// The print dialog as a radio list of the dialog tool: one row per printer, its
// name (what the tool prints back on OK) and description.
#include "print_dialog.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/modal_dialog.h"

namespace gravo::platform::print {

std::vector<std::string> printDialogArguments(const std::vector<Printer>& printers,
                                              const std::string& preselected) {
    std::vector<std::string> args{"--list",     "--radiolist",         "--title=Print",
                                  "--text=Printer:", "--column=",     "--column=Printer",
                                  "--column=Description", "--width=480", "--height=320"};
    // The tool would read a cell that starts with '-' as an option: such a name is
    // left out of the list, and such a description shown after a space.
    for (const Printer& p : printers) {
        if (p.name.empty() || p.name.front() == '-') continue;
        args.emplace_back(p.name == preselected ? "TRUE" : "FALSE");
        args.push_back(p.name);
        args.push_back(p.description.starts_with('-') ? " " + p.description : p.description);
    }
    return args;
}

PrinterChoice choosePrinter(const std::string& preselected, WindowHandle owner) {
    if (!backend().hasDisplay()) return {PrinterChoice::Outcome::NoDialog, preselected};
    const std::vector<Printer> printers = print::printers();
    const ModalDialogResult r = runModalDialog(owner, printDialogArguments(printers, preselected));
    if (!r.dialog.started) return {PrinterChoice::Outcome::NoDialog, preselected};
    if (r.ownerClosed || !r.dialog.accepted()) return {};
    std::string name = r.dialog.output;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    const bool known = std::any_of(printers.begin(), printers.end(),
                                   [&](const Printer& p) { return p.name == name; });
    if (!known) return {};  // OK with no row chosen
    return {PrinterChoice::Outcome::Chosen, name};
}

}  // namespace gravo::platform::print
