#pragma once

#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "script/script_argument.h"

// One Lua state for a host program: host functions become script globals, script text or a
// script file runs, a global script function is called with queued arguments, and the typed
// result of that call and the last error are kept.
//
// Every failure comes back as a 0 result with Lua's status (in Lua 5.0's numbering: 1 run,
// 2 file, 3 syntax, 4 memory, 5 error handler) and message; nothing ends the program. Each
// operation leaves the engine's Lua stack as high as it found it.
//
// A host function is a lua_CFunction: it reads its arguments with the Check operations, pushes
// its results with the Push operations and returns how many it pushed.
class ScriptEngine {
public:
    static constexpr int32_t noResult = -1;  // result type before any result (kinds otherwise)

    ScriptEngine();  // starts the engine
    virtual ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // Opens a fresh state with the base, table, io, string and math libraries, closing the
    // current one first.
    virtual void Start();

    virtual void PushString(lua_State* state, const std::string& text);
    virtual void PushNumber(lua_State* state, double number);
    virtual void PushBoolean(lua_State* state, int32_t value);
    virtual void RegisterFunction(lua_CFunction function, const std::string& name);

    // Empties the argument queue and forgets the last result.
    virtual void ClearArguments();

    // Argument checks for host functions: a wrong argument raises a Lua error in the script.
    virtual std::string CheckString(lua_State* state, int32_t index);
    virtual double CheckNumber(lua_State* state, int32_t index);
    virtual int32_t CheckInt(lua_State* state, int32_t index);

    virtual void AddStringArgument(const std::string& text);
    virtual void AddNumberArgument(double number);
    virtual void AddBooleanArgument(int32_t value);

    // Calls the global function `name` with the queued arguments (which stay queued) and, when
    // `wanted` is not 0, keeps its top result if that is a number, boolean or text. A negative
    // `wanted` takes every result. Returns 1 on success, 0 on failure.
    virtual int32_t CallFunction(const std::string& name, int32_t wanted);

    virtual int32_t ResultType() const;
    virtual double NumberResult() const;
    virtual int32_t BooleanResult() const;
    virtual std::string StringResult() const;

    // Takes the error message from the top of the engine's stack and records it with `code`.
    virtual void SetError(int32_t code);

    // Compiles `text`; Run then runs it, as often as asked. Returns 1 on success, 0 on failure.
    virtual int32_t LoadScript(const std::string& text);
    // Loads and runs a script file; a failure is also reported to the script's "_ALERT"
    // function, or as a line on stderr when there is none.
    virtual int32_t RunFile(const std::string& path);
    virtual int32_t Run();

    virtual std::string ErrorText() const;
    virtual int32_t ErrorCode() const;

    virtual void Stop();
    virtual int32_t IsStarted() const;

private:
    int32_t refuse(const char* message);
    int32_t finish(int luaStatus);
    void closeState();
    void releaseChunk();
    void storeTopResult(lua_State* state);
    void alert();

    int32_t started_ = 0;
    std::string scriptText_;
    std::string errorText_;
    int32_t errorCode_ = 0;
    lua_State* state_ = nullptr;
    int chunkReference_ = LUA_NOREF;  // the compiled script, kept in the registry
    std::vector<ScriptArgument> arguments_;
    std::string stringResult_;
    double numberResult_ = 0;
    int32_t booleanResult_ = 0;
    int32_t resultType_ = noResult;
};
