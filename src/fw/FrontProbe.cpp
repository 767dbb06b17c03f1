/*
 * Holds the one probe through which the program asks about the desktop, made on first use, with a
 * probe that reports nothing as the fallback when X11 gives none.
 */
#include "fw/FrontProbe.h"

#include "fw/X11FrontProbe.h"

namespace fw {
namespace {

// The desktop without a window system that can be asked: nothing is in front.
class NoFrontProbe : public FrontProbe {
public:
    bool available() const override { return false; }
    // The value-initialised result has an empty name, pid 0 and window 0, which reads as nothing
    // in front.
    FrontApplication frontApplication() override { return {}; }
    QString windowName(const FrontApplication&) override { return {}; }
    std::optional<qint64> idleMilliseconds() override { return std::nullopt; }
    std::optional<QPoint> pointerPosition() override { return std::nullopt; }
    void activate(quint64) override {}
    quint64 windowOfProcess(qint64) override { return 0; }
};

std::unique_ptr<FrontProbe>& installed() {
    static std::unique_ptr<FrontProbe> probe;
    return probe;
}

std::unique_ptr<FrontProbe> makeDefault() {
    if (std::unique_ptr<FrontProbe> x11 = X11FrontProbe::connect())
        return x11;
    return std::make_unique<NoFrontProbe>();
}

} // namespace

FrontProbe& FrontProbe::current() {
    if (!installed())
        installed() = makeDefault();
    return *installed();
}

void FrontProbe::setCurrent(std::unique_ptr<FrontProbe> probe) {
    // The assignment destroys the probe held before, so a reference obtained earlier from
    // current() must not be used after this call.
    installed() = std::move(probe);
}

} // namespace fw
