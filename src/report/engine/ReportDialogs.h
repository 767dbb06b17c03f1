#pragma once

#include "fw/Hook.h"

#include <memory>

class CReportGenerator;

// The windows that continue a report run and the editor's colouring object. They belong to
// folders above the engine, which register them at start.
namespace ReportDialogs {

using Continue = fw::Hook<void(CReportGenerator&)>;
// The address book in pick mode: a pick fills the run's invoice address and continues the run
// (through the subject window when the template names the subject); closing it ends the run.
Continue& pickAddress();
// The subject window: its generate button gives the run its subject and continues the run; its
// cancel button ends it.
Continue& askSubject();
// A new colouring object of the report editor.
fw::Hook<std::unique_ptr<CReportGenerator>()>& makeHighlighter();

} // namespace ReportDialogs
