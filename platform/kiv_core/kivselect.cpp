/*
 * Fills a set from the user's selection and exposes the host's pick-first selection through one
 * shared set object.
 */
#include "kiv_core/kivselect.h"

#include "ads/adsrb.h"
#include "ads/adsselprompt.h"
#include "ap/apdocmanager.h"

int SelectEntities(const char* prompt, TPickEntSet& set, TRBList& filter) {
    set.Free();
    if (acDocManagerPtr()->curDocument() == nullptr) return RTERROR;
    if (acedSSGet("I", nullptr, nullptr, filter.Get(), set.GetName()) == RTNORM) return RTNORM;
    const char* prompts[2] = {prompt, prompt};
    return acedSSGet(":$", prompts, nullptr, filter.Get(), set.GetName());
}

TPickEntSet* DocGetPickFirst() {
    // Created once and reused, so a later call also changes what an earlier caller's pointer
    // shows.
    static auto* pickFirst = new TPickEntSet(2);
    // The set names the host's own selection: it is taken over as a name, never freed here.
    Adesk::IntPtr* name = pickFirst->GetName();
    // Zeroed first, so a query that finds no selection cannot leave the previous name behind.
    name[0] = 0;
    name[1] = 0;
    resbuf* current = nullptr;
    if (acedSSGetFirst(nullptr, &current) == RTNORM && current != nullptr && current->restype == RTPICKS) {
        name[0] = current->resval.rlname[0];
        name[1] = current->resval.rlname[1];
    }
    acutRelRb(current);
    return pickFirst;
}
