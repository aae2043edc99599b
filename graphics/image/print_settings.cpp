// The process's one print settings record.
#include "image/print_settings.h"

namespace gravo::image {

PrintSettings pd_Printer;

}  // namespace gravo::image
