// The one exception type: an alert raised on a worker thread travels to the
// main thread as a VException and is shown there.
#include <cstdlib>

#include "platform/shell/shell.h"
#include "platform/io/io.h"

VException::VException() : file_("no exception"), line_(0) {}

VException::VException(std::string c1, std::string c2, std::string c3, std::string c4,
                       const char* file, int line)
    : c1_(std::move(c1)), c2_(std::move(c2)), c3_(std::move(c3)), c4_(std::move(c4)), file_(file), line_(line)
{
}

VException::VException(const VException& x)
    : c1_(x.c1_), c2_(x.c2_), c3_(x.c3_), c4_(x.c4_), file_(x.file_), line_(x.line_)
{
}

VException& VException::operator=(const VException& x)
{
    if (this != &x) {
        c1_ = x.c1_;
        c2_ = x.c2_;
        c3_ = x.c3_;
        c4_ = x.c4_;
        file_ = x.file_;
        line_ = x.line_;
    }
    return *this;
}

VException::~VException() {}

void VException::ReportAndQuit()
{
    __MACIBM_alert(0, c1_, c2_, c3_, c4_, ALERT_FATAL, "IO_UTILS", __LINE__);
    // The alert is dropped only while another one is showing; the program ends
    // all the same.
    std::_Exit(ALERT_FATAL_EXIT_STATUS);
}
