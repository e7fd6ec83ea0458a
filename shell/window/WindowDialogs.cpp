/*
 * Fills the tuple that get() reads, and has form 3 send its refusals to prompts_ as warning boxes.
 */
#include "window/WindowDialogs.h"

#include "common/ShellPrompts.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/BackChooser.h"
#include "dialogs/NameDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "dialogs/SuitChooser.h"

void WindowDialogs::create() {
    // The first slot answers for all five, as they are only ever filled together.
    if (std::get<TForm2*>(forms_)) return;
    std::get<TForm2*>(forms_) = new TForm2(library_, &owner_);
    auto* form3 = new TForm3(&owner_);
    form3->setRefusalReporter(
        [this](const QString& reason) { prompts_.showBox(reason, ShellPrompts::Icon::Warning); });
    std::get<TForm3*>(forms_) = form3;
    std::get<TForm4*>(forms_) = new TForm4(library_, &owner_);
    std::get<TForm5*>(forms_) = new TForm5(&owner_);
    std::get<TForm6*>(forms_) = new TForm6(&owner_);
}
