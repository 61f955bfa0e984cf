#include "script/script_engine.h"

#include <algorithm>
#include <cstdio>

#include "platform/truncate.h"

namespace {

const char* const notStartedMessage = "ScriptEngine: Engine is not started";
const char* const noScriptMessage = "ScriptEngine: No script text to execute";
// Scripts may raise any value; only texts and numbers read as a message.
const char* const nonTextErrorMessage = "(error object is not a string)";

// Callers know Lua 5.0's status numbers; Lua 5.1 moved them up by one and added its file
// status at the end. Anything else (a C++ exception that left a host function) is a run error.
int32_t legacyStatus(int luaStatus) {
    switch (luaStatus) {
        case LUA_ERRFILE: return 2;
        case LUA_ERRSYNTAX: return 3;
        case LUA_ERRMEM: return 4;
        case LUA_ERRERR: return 5;
        default: return 1;
    }
}

// Runs `step` on `state` inside a protected call. Global lookups and assignments can run a
// script's metamethods, and growing the stack can fail: done unprotected, any of those errors
// would end the whole program. Leaves the error message on the stack when it returns nonzero.
template <typename Step>
int runProtected(lua_State* state, Step& step) {
    return lua_cpcall(
        state,
        [](lua_State* inner) {
            (*static_cast<Step*>(lua_touserdata(inner, 1)))(inner);
            return 0;
        },
        &step);
}

// Room for `slots` more values, or a Lua error; the request is capped so that absurd argument
// or result counts fail the check instead of wrapping around.
void reserveStack(lua_State* state, int64_t slots) {
    luaL_checkstack(state, static_cast<int>(std::min<int64_t>(slots, LUAI_MAXCSTACK + 1)),
                    "too many arguments or results");
}

void pushArgument(lua_State* state, const ScriptArgument& argument) {
    switch (argument.kind) {
        case ScriptArgument::numberKind: lua_pushnumber(state, argument.number); break;
        case ScriptArgument::textKind:
            lua_pushlstring(state, argument.text.data(), argument.text.size());
            break;
        default: lua_pushboolean(state, argument.boolean); break;
    }
}

}  // namespace

ScriptEngine::ScriptEngine() { Start(); }

// The state goes with the engine, so that a dropped engine leaks nothing.
ScriptEngine::~ScriptEngine() { closeState(); }

void ScriptEngine::Start() {
    closeState();
    state_ = luaL_newstate();
    if (!state_) return;
    // These five only: os (which the io library of older Luas brought along), package and
    // debug stay closed.
    auto openLibraries = [](lua_State* state) {
        const luaL_Reg libraries[] = {{"", luaopen_base},
                                      {LUA_TABLIBNAME, luaopen_table},
                                      {LUA_IOLIBNAME, luaopen_io},
                                      {LUA_STRLIBNAME, luaopen_string},
                                      {LUA_MATHLIBNAME, luaopen_math}};
        for (const luaL_Reg& library : libraries) {
            lua_pushcfunction(state, library.func);
            lua_pushstring(state, library.name);
            lua_call(state, 1, 0);
        }
    };
    if (runProtected(state_, openLibraries) != 0) {
        closeState();
        return;
    }
    started_ = 1;
}

void ScriptEngine::PushString(lua_State* state, const std::string& text) {
    if (!started_) return;
    reserveStack(state, 1);
    lua_pushlstring(state, text.data(), text.size());
}

void ScriptEngine::PushNumber(lua_State* state, double number) {
    if (!started_) return;
    reserveStack(state, 1);
    lua_pushnumber(state, number);
}

void ScriptEngine::PushBoolean(lua_State* state, int32_t value) {
    if (!started_) return;
    reserveStack(state, 1);
    lua_pushboolean(state, value);
}

void ScriptEngine::RegisterFunction(lua_CFunction function, const std::string& name) {
    if (!started_) return;
    auto define = [&](lua_State* state) {
        lua_pushcfunction(state, function);
        lua_setglobal(state, name.c_str());
    };
    finish(runProtected(state_, define));
}

void ScriptEngine::ClearArguments() {
    arguments_.clear();
    resultType_ = noResult;
    stringResult_.clear();
    numberResult_ = 0;
    booleanResult_ = 0;
}

std::string ScriptEngine::CheckString(lua_State* state, int32_t index) {
    size_t length = 0;
    const char* text = luaL_checklstring(state, index, &length);
    return std::string(text, length);
}

double ScriptEngine::CheckNumber(lua_State* state, int32_t index) { return luaL_checknumber(state, index); }

int32_t ScriptEngine::CheckInt(lua_State* state, int32_t index) {
    return truncToInt(luaL_checknumber(state, index));
}

void ScriptEngine::AddStringArgument(const std::string& text) {
    arguments_.push_back({.kind = ScriptArgument::textKind, .number = 0, .text = text, .boolean = 0});
}

void ScriptEngine::AddNumberArgument(double number) {
    arguments_.push_back({.kind = ScriptArgument::numberKind, .number = number, .text = {}, .boolean = 0});
}

void ScriptEngine::AddBooleanArgument(int32_t value) {
    arguments_.push_back({.kind = ScriptArgument::booleanKind, .number = 0, .text = {}, .boolean = value});
}

int32_t ScriptEngine::CallFunction(const std::string& name, int32_t wanted) {
    if (!started_) return refuse(notStartedMessage);
    const int results = wanted < 0 ? LUA_MULTRET : wanted;
    auto call = [&](lua_State* state) {
        const int64_t argumentCount = static_cast<int64_t>(arguments_.size());
        reserveStack(state, 1 + argumentCount + std::max(results, 0));
        lua_getglobal(state, name.c_str());
        for (const ScriptArgument& argument : arguments_) pushArgument(state, argument);
        lua_call(state, static_cast<int>(argumentCount), results);
        if (wanted != 0) storeTopResult(state);
    };
    return finish(runProtected(state_, call));
}

// Digits in a text count as a number, as Lua's own number test says.
void ScriptEngine::storeTopResult(lua_State* state) {
    if (lua_isnumber(state, -1)) {
        resultType_ = ScriptArgument::numberKind;
        numberResult_ = lua_tonumber(state, -1);
    } else if (lua_isboolean(state, -1)) {
        resultType_ = ScriptArgument::booleanKind;
        booleanResult_ = lua_toboolean(state, -1);
    } else if (lua_isstring(state, -1)) {
        size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        resultType_ = ScriptArgument::textKind;
        stringResult_.assign(text, length);
    }
}

int32_t ScriptEngine::ResultType() const { return resultType_; }
double ScriptEngine::NumberResult() const { return numberResult_; }
int32_t ScriptEngine::BooleanResult() const { return booleanResult_; }
std::string ScriptEngine::StringResult() const { return stringResult_; }

void ScriptEngine::SetError(int32_t code) {
    errorCode_ = code;
    if (!state_ || lua_gettop(state_) == 0) {
        errorText_ = nonTextErrorMessage;
        return;
    }
    size_t length = 0;
    const char* text = lua_tolstring(state_, -1, &length);
    errorText_ = text ? std::string(text, length) : nonTextErrorMessage;
    lua_pop(state_, 1);
}

int32_t ScriptEngine::LoadScript(const std::string& text) {
    scriptText_.clear();
    releaseChunk();
    if (!started_) return refuse(notStartedMessage);
    // The text names its own chunk, so Lua's messages quote its beginning.
    const int status = luaL_loadbuffer(state_, text.data(), text.size(), text.c_str());
    if (status != 0) return finish(status);
    chunkReference_ = luaL_ref(state_, LUA_REGISTRYINDEX);
    scriptText_ = text;
    return 1;
}

// Kept in the registry rather than on the stack, so a second Run runs the script again.
int32_t ScriptEngine::Run() {
    if (!started_) return refuse(notStartedMessage);
    if (scriptText_.empty()) return refuse(noScriptMessage);
    lua_rawgeti(state_, LUA_REGISTRYINDEX, chunkReference_);
    return finish(lua_pcall(state_, 0, 0, 0));
}

int32_t ScriptEngine::RunFile(const std::string& path) {
    if (!started_) return refuse(notStartedMessage);
    const int height = lua_gettop(state_);
    int status = luaL_loadfile(state_, path.c_str());
    if (status == 0) status = lua_pcall(state_, 0, LUA_MULTRET, 0);
    if (status == 0) {
        lua_settop(state_, height);  // the file's results are not wanted
        return 1;
    }
    finish(status);
    alert();
    return 0;
}

// A failed script file tells the script's own "_ALERT" handler, or stderr when it has none or
// the handler fails in turn.
void ScriptEngine::alert() {
    bool delivered = false;
    auto deliver = [&](lua_State* state) {
        lua_getglobal(state, "_ALERT");
        if (!lua_isfunction(state, -1)) return;
        lua_pushlstring(state, errorText_.data(), errorText_.size());
        lua_call(state, 1, 0);
        delivered = true;
    };
    if (runProtected(state_, deliver) != 0) lua_pop(state_, 1);
    if (!delivered) std::fprintf(stderr, "%s\n", errorText_.c_str());
}

std::string ScriptEngine::ErrorText() const { return errorText_; }
int32_t ScriptEngine::ErrorCode() const { return errorCode_; }

void ScriptEngine::Stop() { closeState(); }

int32_t ScriptEngine::IsStarted() const { return started_; }

int32_t ScriptEngine::refuse(const char* message) {
    errorText_ = message;
    errorCode_ = 0;
    return 0;
}

// 1 for a Lua success; otherwise records the message Lua left on the stack and gives 0.
int32_t ScriptEngine::finish(int luaStatus) {
    if (luaStatus == 0) return 1;
    SetError(legacyStatus(luaStatus));
    return 0;
}

// The loaded script belongs to the state, so it goes with it.
void ScriptEngine::closeState() {
    if (state_) lua_close(state_);
    state_ = nullptr;
    started_ = 0;
    scriptText_.clear();
    chunkReference_ = LUA_NOREF;
}

void ScriptEngine::releaseChunk() {
    if (state_) luaL_unref(state_, LUA_REGISTRYINDEX, chunkReference_);
    chunkReference_ = LUA_NOREF;
}
