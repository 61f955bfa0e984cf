#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/particle_emitter.h"
#include "pfx_list.h"
#include "platform/random.h"

// A definition that makes exactly one long-lived, still particle per burst unless a
// test says otherwise; appended to the program-wide list so that Find sees it.
inline PfxInfoRef define(const std::string& name, const std::function<void(PfxInfo&)>& adjust = {}) {
    auto info = std::make_shared<PfxInfo>();
    info->name = name;
    info->displayType = PfxInfo::squareDisplay;
    info->blend = 3;
    info->lifetime = {10.0f, 10.0f};
    info->burstCount = {1, 1};
    info->initialScale = info->finalScale = {4.0f, 4.0f};
    info->initialAlpha = info->finalAlpha = {1.0f, 1.0f};
    if (adjust) adjust(*info);
    PfxInfo::Append(info);
    return info;
}

inline PfxInfoRef defineCollection(const std::string& name, std::vector<std::string> members) {
    return define(name, [&](PfxInfo& info) {
        info.isCollection = true;
        info.members = std::move(members);
    });
}

inline std::vector<std::string> namesOf(const ParticleEmitter& emitter) {
    std::vector<std::string> names;
    for (const Particle& particle : emitter.particles) names.push_back(particle.definition->name);
    return names;
}

// A definition whose particles live `lifetime` seconds and then set off `effect`.
inline PfxInfoRef fuse(const std::string& name, float lifetime, int32_t count, const std::string& effect) {
    return define(name, [&](PfxInfo& i) {
        i.lifetime = {lifetime, lifetime};
        i.burstCount = {count, count};
        i.burstChance = 1.0f;
        i.burstEffect = effect;
    });
}

// Every emitter test starts from the same seed, with an emitter of its own.
class ParticleEmitterTest : public PfxListTest {
protected:
    ParticleEmitterTest() { SeedRnd(20240611); }

    std::shared_ptr<ParticleEmitter> emitter = ParticleEmitter::Create();
};
