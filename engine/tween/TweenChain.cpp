/*
 * Works out when each step of a sequence starts and hands it to the tween system. A step begins at
 * the cursor, which only a join or a new sequence moves. The begin time has to be settled before
 * the chain is asked for, since a new sequence clears the old handle.
 */
#include "engine/tween/TweenChain.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

double TweenChain::BeginTimeOfNext() {
    // A routine that has waited since its last request starts a new sequence.
    if (advanceCount_ != system_.AdvanceCount()) {
        advanceCount_ = system_.AdvanceCount();
        chain_ = {};
        last_ = {};
        origin_ = cursor_ = lastEnd_ = end_ = system_.RequestTime();
    }
    return cursor_;
}

TweenHandle TweenChain::ChainForStep() {
    // Made with the first step, and again if every step so far was killed.
    if (!system_.IsChainAlive(chain_)) chain_ = system_.NewChain();
    return chain_;
}

void TweenChain::Requested(TweenHandle step, float seconds) {
    last_ = step;
    lastEnd_ = cursor_ + seconds;
    // Added together, steps of 2 and then 0.5 seconds leave lastEnd_ at 0.5 and end_ at 2: a join
    // waits for the one requested last, while Duration covers both.
    end_ = std::max(end_, lastEnd_);
}

TweenAction TweenChain::Owned(TweenAction action) const {
    // No owner was ever given, unlike one that has died since.
    if (owner_.IsUnset()) return action;
    const Object* owner = owner_.Get();
    if (!owner) return {};  // the owner is gone already: nothing to run
    action.OwnedByDefault(*owner);
    return action;
}

TweenChain& TweenChain::Add(const TweenRequest& request) {
    double at = BeginTimeOfNext();
    Requested(system_.AddTween(request, at, ChainForStep()), request.Seconds());
    return *this;
}

TweenChain& TweenChain::Join(float delaySeconds) {
    // Called for its reset: in a new sequence the delay counts from now, not from an old step's
    // end.
    BeginTimeOfNext();
    cursor_ = lastEnd_ + std::max(0.0f, delaySeconds);
    return *this;
}

TweenChain& TweenChain::Sound(const AudioClip* clip) {
    double at = BeginTimeOfNext();
    Requested(system_.AddSound(clip, at, ChainForStep()), 0.0f);
    return *this;
}

TweenChain& TweenChain::Action(TweenAction action) {
    double at = BeginTimeOfNext();
    Requested(system_.AddAction(Owned(action), at, ChainForStep()), 0.0f);
    return *this;
}

TweenChain& TweenChain::Wait(float seconds) {
    double at = BeginTimeOfNext();
    seconds = std::max(0.0f, seconds);
    Requested(system_.AddWait(seconds, at, ChainForStep()), seconds);
    return *this;
}

TweenChain& TweenChain::OnComplete(TweenAction action) {
    system_.SetOnComplete(last_, Owned(action));
    return *this;
}

}  // namespace engine
