#include "assets/particle_emitter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/truncate.h"

namespace {

float advanced(float value, double perSecond, double seconds) {
    return static_cast<float>(value + perSecond * seconds);
}

// Ages, recolours, moves and turns one particle by one frame, each step stored before
// the next one reads it.
void step(Particle& p, double dt) {
    const PfxInfo& info = *p.definition;
    p.life = static_cast<float>(p.life - dt);
    p.red = advanced(p.red, p.redRate, dt);
    p.green = advanced(p.green, p.greenRate, dt);
    p.blue = advanced(p.blue, p.blueRate, dt);
    p.alpha = advanced(p.alpha, p.alphaRate, dt);
    p.scale = advanced(p.scale, p.scaleRate, dt);
    p.velocityX = static_cast<float>(p.velocityX + p.accelerationX * dt + info.gravity.x * dt);
    p.velocityY = static_cast<float>(p.velocityY + p.accelerationY * dt + info.gravity.y * dt);
    // The drag factor is not clamped: a long frame can stop or even reverse a particle.
    const double dragFactor = 1 - info.drag * dt;
    p.velocityX = static_cast<float>(p.velocityX * dragFactor);
    p.velocityY = static_cast<float>(p.velocityY * dragFactor);
    p.x = static_cast<float>(p.x + p.velocityX * dt + info.wind.x * dt);
    p.y = static_cast<float>(p.y + p.velocityY * dt + info.wind.y * dt);
    // The speed stays whole: a small acceleration away from zero never adds up.
    p.rotationSpeed = truncToInt(p.rotationSpeed + p.rotationAcceleration * dt);
    p.rotation = advanced(p.rotation, p.rotationSpeed, dt);
}

// Definitions without a blending line (and any unknown value) draw alpha-blended.
BlendMode blendOf(const PfxInfo& info) {
    if (info.blend >= static_cast<int>(BlendMode::Mask) && info.blend <= static_cast<int>(BlendMode::Shade))
        return static_cast<BlendMode>(info.blend);
    return BlendMode::Alpha;
}

// Every particle leaves the rotation at 0 and the scale at 1 behind it. Setting them
// back only when the next drawing depends on them, and at the end, gives every draw the
// same state while sparing the platform two recomputations of its drawing matrix per
// particle (the cost that matters with thousands of particles).
class ParticlePainter {
public:
    void draw(const Particle& p, float screenX, float screenY, int offsetX, int offsetY) {
        const PfxInfo& info = *p.definition;
        SetColor(truncToInt(p.red), truncToInt(p.green), truncToInt(p.blue));
        SetBlend(blendOf(info));
        SetAlpha(p.alpha);
        // Squares and ovals are centred on the particle.
        const float left = static_cast<float>(p.x - 0.5 * p.scale + offsetX);
        const float top = static_cast<float>(p.y - 0.5 * p.scale + offsetY);
        switch (info.displayType) {
            case PfxInfo::pointDisplay:  // a point looks the same at any rotation
                settleScale();
                Plot(screenX, screenY);
                break;
            case PfxInfo::squareDisplay:
                settleScale();
                SetRotation(p.rotation);
                DrawRect(left, top, p.scale, p.scale);
                break;
            case PfxInfo::ovalDisplay:  // drawn upright
                settleScale();
                SetRotation(0.0f);
                DrawOval(left, top, p.scale, p.scale);
                break;
            case PfxInfo::graphicDisplay:
                SetRotation(p.rotation);
                SetScale(p.scale, p.scale);
                if (info.image) DrawImage(*info.image, screenX, screenY, 0);
                scaleOwed_ = true;
                break;
            default:
                break;
        }
        rotationOwed_ = true;
    }

    void finish() {
        settleScale();
        if (rotationOwed_) SetRotation(0.0f);
    }

private:
    void settleScale() {
        if (scaleOwed_) SetScale(1.0f, 1.0f);
        scaleOwed_ = false;
    }

    bool scaleOwed_ = false;
    bool rotationOwed_ = false;
};

// Tells the removal pass which burst chain each particle it reaches belongs to. Those
// that were there before the pass belong to none: each that bursts starts a chain of its
// own. Those a burst appends belong to the chain of the burst, and the pass reaches them
// in the order they were appended, so a queue of runs of appended particles is enough.
class ChainTracker {
public:
    explicit ChainTracker(size_t particlesBefore) : unchained_(particlesBefore) {}

    // Call once for each particle the pass reaches, in list order.
    std::optional<size_t> chainOfNext() {
        if (unchained_ > 0) {
            --unchained_;
            return std::nullopt;
        }
        Run& run = runs_.front();
        const size_t chain = run.chain;
        if (--run.count == 0) runs_.pop_front();
        return chain;
    }

    size_t startChain() {
        budgets_.push_back(ParticleEmitter::chainBudget);
        return budgets_.size() - 1;
    }

    ParticleEmitter::BurstBudget& budget(size_t chain) { return budgets_[chain]; }

    void appended(size_t chain, size_t count) {
        if (count > 0) runs_.push_back({chain, count});
    }

private:
    struct Run {
        size_t chain;
        size_t count;
    };
    size_t unchained_;
    std::deque<Run> runs_;
    std::vector<ParticleEmitter::BurstBudget> budgets_;
};

// Counts the particles of each effect as a walk keeps them. A burst's particles lie side
// by side, so the count goes to the map once per run of one effect, not per particle.
class EffectTally {
public:
    void add(const PfxInfo* effect) {
        if (effect != current_) {
            flush();
            current_ = effect;
        }
        ++run_;
    }

    std::unordered_map<const PfxInfo*, size_t> take() {
        flush();
        return std::move(counts_);
    }

private:
    void flush() {
        if (run_ > 0) counts_[current_] += run_;
        run_ = 0;
    }

    const PfxInfo* current_ = nullptr;
    size_t run_ = 0;
    std::unordered_map<const PfxInfo*, size_t> counts_;
};

}  // namespace

std::shared_ptr<ParticleEmitter> ParticleEmitter::Create() { return std::make_shared<ParticleEmitter>(); }

void ParticleEmitter::spawn(const PfxInfoRef& definition, int x, int y, int angle) {
    if (!definition->isCollection) {
        particles.push_back(Particle::Create(definition, x, y, angle));
        return;
    }
    for (const std::string& member : definition->members)
        particles.push_back(Particle::Create(PfxInfo::Find(member), x, y, angle));
}

void ParticleEmitter::Emit(const PfxInfoRef& definition, int x, int y, int angle) {
    while (!(spawnTimer > 0)) {
        const float before = spawnTimer;
        const float wait = Rnd(definition->spawnWait.min, definition->spawnWait.max);
        spawnTimer = static_cast<float>(double{spawnTimer} + wait);
        spawn(definition, x, y, angle);
        if (!(spawnTimer > before)) break;
    }
}

namespace {

std::string describe(ParticleEmitter::Limit limit) {
    using Limit = ParticleEmitter::Limit;
    using Emitter = ParticleEmitter;
    const auto count = [](auto number, const char* what) { return std::to_string(number) + what; };
    switch (limit) {
        case Limit::chainBursts:
            return "more than " + count(Emitter::chainBudget.bursts, " bursts in one chain");
        case Limit::updateBursts:
            return "the update's " + count(Emitter::updateBudget.bursts, " bursts are used up");
        case Limit::collectionDepth:
            return "collections nested more than " + count(Emitter::maxCollectionDepth, " deep");
        case Limit::chainParticles:
            return "more than " + count(Emitter::chainBudget.particles, " particles in one chain");
        case Limit::updateParticles:
            return "the update's " + count(Emitter::updateBudget.particles, " particles are used up");
        case Limit::effectParticles:
            return "more than " + count(Emitter::effectParticlesPerFrame, " particles of it in one frame");
        case Limit::waterLevel:
            return "more particles of it alive than the level allows";
        case Limit::emitterParticles:
            return "the emitter's " + count(Emitter::maxParticles, " particles are used up");
    }
    return {};
}

}  // namespace

// A hostile effect meets its limit at every use; once is enough to name it.
void ParticleEmitter::cutOff(const PfxInfo& definition, Limit limit) {
    if (!cutOffReported_.insert(definition.name).second) return;
    std::fprintf(stderr, "Particle effect \"%s\" cut off: %s (said once per effect)\n", definition.name.c_str(),
                 describe(limit).c_str());
}

// A Burst call is bounded like an update of its own, in which it is the one chain.
void ParticleEmitter::Burst(const PfxInfoRef& definition, int x, int y, int angle) {
    update_ = updateBudget;
    BurstBudget chain = chainBudget;
    burstWithin(definition, x, y, angle, 0, chain);
}

void ParticleEmitter::burstWithin(const PfxInfoRef& definition, int x, int y, int angle, int depth,
                                  BurstBudget& chain) {
    if (chain.bursts <= 0) return cutOff(*definition, Limit::chainBursts);
    if (update_.bursts <= 0) return cutOff(*definition, Limit::updateBursts);
    --chain.bursts;
    --update_.bursts;
    if (definition->isCollection) {
        if (depth >= maxCollectionDepth) return cutOff(*definition, Limit::collectionDepth);
        for (const std::string& member : definition->members)
            burstWithin(PfxInfo::Find(member), x, y, angle, depth + 1, chain);
        return;
    }
    appendBurst(definition, x, y, angle, chain);
}

void ParticleEmitter::appendBurst(const PfxInfoRef& definition, int x, int y, int angle, BurstBudget& chain) {
    const int32_t count = Rand(definition->burstCount.min, definition->burstCount.max);
    int& madeByEffect = madeThisFrame_[definition.get()];
    const struct {
        int64_t most;
        Limit limit;
    } limits[] = {
        {chain.particles, Limit::chainParticles},
        {update_.particles, Limit::updateParticles},
        {effectParticlesPerFrame - madeByEffect, Limit::effectParticles},
        {static_cast<int64_t>(roomFor(*definition)), Limit::waterLevel},
        {static_cast<int64_t>(maxParticles) - static_cast<int64_t>(particles.size()), Limit::emitterParticles},
    };
    int64_t made = std::max(count, 0);
    const Limit* tightest = nullptr;
    for (const auto& limit : limits) {
        if (made <= limit.most) continue;
        made = std::max<int64_t>(limit.most, 0);
        tightest = &limit.limit;
    }
    if (tightest) cutOff(*definition, *tightest);
    for (int64_t i = 0; i < made; ++i) particles.push_back(Particle::Create(definition, x, y, angle));
    chain.particles -= static_cast<int>(made);
    update_.particles -= static_cast<int>(made);
    madeByEffect += static_cast<int>(made);
    if (made > 0) liveByEffect_[definition.get()] += static_cast<size_t>(made);
}

void ParticleEmitter::Update(float frameSeconds) {
    if (spawnTimer > 0) spawnTimer = static_cast<float>(double{spawnTimer} - frameSeconds);
    ageAndRemoveDead(frameSeconds);
}

// Particles that a dying particle's burst appends lie behind the walk and are reached by
// it, unless the dying particle was the last one, which ends the walk. One walk does
// both jobs (a walk over thousands of particles costs more than what it does to each),
// and ages only the particles that were there when it began: those appended start to
// age next frame, exactly as if every particle had aged before any was removed. Each
// survivor moves down over the gaps the dead left; positions, not references, are
// kept, since a burst may move the whole set. The survivors of each effect are counted
// on the way, so the counts hold whatever else changed the list since.
void ParticleEmitter::ageAndRemoveDead(double frameSeconds) {
    update_ = updateBudget;
    madeThisFrame_.clear();
    ChainTracker chains(particles.size());
    EffectTally live;
    const size_t toAge = particles.size();
    size_t kept = 0;
    for (size_t next = 0; next < particles.size(); ++next) {
        const std::optional<size_t> chainOfThis = chains.chainOfNext();
        if (next < toAge) step(particles[next], frameSeconds);
        if (particles[next].life > 0) {
            live.add(particles[next].definition.get());
            if (kept != next) particles[kept] = std::move(particles[next]);
            ++kept;
            continue;
        }
        const Particle dead = std::move(particles[next]);
        if (dead.burst != 1) continue;
        const bool last = next + 1 == particles.size();
        if (last) particles.resize(kept);  // what the last one bursts lies beyond the walk
        const size_t chain = chainOfThis ? *chainOfThis : chains.startChain();
        const size_t before = particles.size();
        burstWithin(PfxInfo::Find(dead.definition->burstEffect), truncToInt(dead.x), truncToInt(dead.y), 0, 0,
                    chains.budget(chain));
        chains.appended(chain, particles.size() - before);
        if (last) {  // the walk ends, keeping what the burst appended
            for (; kept < particles.size(); ++kept) live.add(particles[kept].definition.get());
            break;
        }
    }
    particles.resize(kept);
    liveByEffect_ = live.take();
    cutToWaterLevel();
}

size_t ParticleEmitter::roomFor(const PfxInfo& effect) const {
    const auto found = liveByEffect_.find(&effect);
    const size_t live = found == liveByEffect_.end() ? 0 : found->second;
    return waterLevel_ > live ? waterLevel_ - live : 0;
}

namespace {

// An effect that floods the emitter must not take the room of the others, whatever its
// particles' lifetime. So each update sets one water level from the effects' live
// counts, at which they keep at most `room` together: every effect holding less keeps
// all it holds, and the others share what is left evenly. While all fit, any one of them
// may still take the room left, so the level lies that far above the largest. Until the
// next update an effect may grow up to the level, and the update cuts every effect above
// its new level down to it. An effect holding no more than the level thus never loses a
// particle to another's flood.
size_t waterLevelOf(std::vector<size_t> counts, size_t room) {
    std::sort(counts.begin(), counts.end());
    for (size_t i = 0; i < counts.size(); ++i) {
        const size_t level = room / (counts.size() - i);
        if (counts[i] > level) return level;
        room -= counts[i];
    }
    return (counts.empty() ? 0 : counts.back()) + room;
}

}  // namespace

// Sets the level from the live counts the update has just taken, then cuts each effect
// holding more than the level down to it, the effect's oldest particles first.
void ParticleEmitter::cutToWaterLevel() {
    std::vector<size_t> counts;
    for (const auto& [effect, count] : liveByEffect_) counts.push_back(count);
    waterLevel_ = waterLevelOf(std::move(counts), sharedRoom);
    std::unordered_map<const PfxInfo*, size_t> surplus;
    for (auto& [effect, count] : liveByEffect_) {
        if (count <= waterLevel_) continue;
        surplus[effect] = count - waterLevel_;
        count = waterLevel_;
    }
    if (!surplus.empty()) removeOldest(surplus);
}

// The oldest go first, as they would soonest die anyway. A burst's particles lie side by
// side, so the surplus is looked up, and the effect named, once per run of one effect.
void ParticleEmitter::removeOldest(std::unordered_map<const PfxInfo*, size_t>& surplusByEffect) {
    const PfxInfo* runEffect = nullptr;
    size_t* surplus = nullptr;
    size_t kept = 0;
    for (size_t next = 0; next < particles.size(); ++next) {
        const PfxInfo* effect = particles[next].definition.get();
        if (effect != runEffect) {
            runEffect = effect;
            const auto found = surplusByEffect.find(effect);
            surplus = found == surplusByEffect.end() || found->second == 0 ? nullptr : &found->second;
            if (surplus) cutOff(*effect, Limit::waterLevel);
        }
        if (surplus && *surplus > 0) {
            --*surplus;
            continue;
        }
        if (kept != next) particles[kept] = std::move(particles[next]);
        ++kept;
    }
    particles.resize(kept);
}

void ParticleEmitter::Draw(int offsetX, int offsetY) const {
    const double width = displayWidth();
    const double height = displayHeight();
    ParticlePainter painter;
    for (const Particle& p : particles) {
        const float screenX = static_cast<float>(p.x + static_cast<double>(offsetX));
        const float screenY = static_cast<float>(p.y + static_cast<double>(offsetY));
        const double before = -128.0 * p.scale;
        const double beyond = 64.0 * p.scale;
        if (screenX < before || screenX > width + beyond || screenY < before || screenY > height + beyond)
            continue;
        painter.draw(p, screenX, screenY, offsetX, offsetY);
    }
    painter.finish();
}
