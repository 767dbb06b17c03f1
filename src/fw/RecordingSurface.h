#pragma once

#include "fw/MeasuringSurface.h"

#include <QStringList>

namespace fw {

// A page for tests: it draws nothing and keeps every draw as a line of text.
class RecordingSurface : public MeasuringSurface {
public:
    RecordingSurface(int width, int height) : MeasuringSurface(width, height) {
        setTap([this](const QString& draw) { m_draws.append(draw); });
    }

    const QStringList& draws() const { return m_draws; }
    void forget() { m_draws.clear(); }

private:
    QStringList m_draws;
};

} // namespace fw
