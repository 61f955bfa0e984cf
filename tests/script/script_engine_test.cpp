/*
 * Tests a ScriptEngine that runs Lua text and files, calls global functions with queued arguments
 * and keeps the top result as a number, string or boolean. Host C functions reach the fixture's
 * engine through the `host` global, and stackHeight gets the engine's raw state by calling a
 * registered host function. The tests pin the error codes the engine reports: 0 when it refuses by
 * itself, 1 for run-time errors, 2 when a file cannot be opened and 3 for syntax errors. They also
 * pin result types 0 number, 1 string and 2 boolean, and check that results survive Stop and
 * Start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "script/script_engine.h"
#include "script/script_module.h"
#include "support/output_capture.h"
#include "support/temp_folder.h"

namespace {

using namespace std::string_literals;

// The exact texts the engine records when it refuses an operation by itself; each refusal leaves
// ErrorCode at 0, not a Lua status.
const std::string notStarted = "ScriptEngine: Engine is not started";
const std::string noScript = "ScriptEngine: No script text to execute";

// Host functions are plain C functions, so they find their engine through this.
ScriptEngine* host = nullptr;
// Set by captureStateHost, which stackHeight registers and calls only when this is still null.
lua_State* hostState = nullptr;

// Reads a string, an integer and a number, then pushes three values; the 3 it returns tells Lua
// how many of them are results.
int scaleHost(lua_State* state) {
    const std::string label = host->CheckString(state, 1);
    const int32_t factor = host->CheckInt(state, 2);
    host->PushString(state, label + "x" + std::to_string(factor));
    host->PushNumber(state, host->CheckNumber(state, 3) * factor);
    host->PushBoolean(state, factor > 1);
    return 3;
}

// Returns no values and only keeps the state it was called with.
int captureStateHost(lua_State* state) {
    hostState = state;
    return 0;
}

class ScriptEngineTest : public testing::Test {
protected:
    // The constructor points `host` at this test's engine, so host functions registered in the
    // test reach it; the destructor sets it back to null.
    ScriptEngineTest() { host = &engine; }
    ~ScriptEngineTest() override { host = nullptr; }

    // Defines globals for the test through the engine itself.
    void define(const std::string& text) {
        ASSERT_EQ(engine.LoadScript(text), 1) << engine.ErrorText();
        ASSERT_EQ(engine.Run(), 1) << engine.ErrorText();
    }

    // The engine's own stack height, read outside any call: a host function receives the
    // engine's state itself.
    int stackHeight() {
        // Only the first use registers and calls captureState, so a later reading takes the height
        // of the same state without adding a call.
        if (!hostState) {
            engine.RegisterFunction(captureStateHost, "captureState");
            EXPECT_EQ(engine.CallFunction("captureState", 0), 1);
        }
        // Read between calls, the height counts only what earlier calls left behind on the stack.
        return lua_gettop(hostState);
    }

    ScriptEngine engine;
};

// Passes if calling the module start twice neither fails nor aborts.
TEST(ScriptModule, StartsAnyNumberOfTimes) {
    initScriptEngineModule();
    initScriptEngineModule();
}

TEST_F(ScriptEngineTest, NewEngineIsStartedWithNothingRecorded) {
    EXPECT_EQ(engine.IsStarted(), 1);
    EXPECT_EQ(engine.ResultType(), ScriptEngine::noResult);
    EXPECT_EQ(engine.ErrorCode(), 0);
    EXPECT_EQ(engine.ErrorText(), "");
}

TEST_F(ScriptEngineTest, OpensOnlyTheFiveLibraries) {
    // Each name is paired with its global's type, so a library left closed shows as nil.
    define("names = {}\n"
           "for _, name in ipairs({'io', 'table', 'string', 'math', 'os', 'package', 'debug', 'require'}) do\n"
           "  names[#names + 1] = name .. '=' .. type(_G[name])\n"
           "end\n"
           "function libraries() return table.concat(names, ' ') end");
    ASSERT_EQ(engine.CallFunction("libraries", 1), 1);
    EXPECT_EQ(engine.StringResult(),
              "io=table table=table string=table math=table os=nil package=nil debug=nil require=nil");
}

// Stop refuses every later operation with ErrorCode 0 and still keeps the last result; Start makes
// a new state without the old globals.
TEST_F(ScriptEngineTest, StoppedEngineRefusesEverythingAndKeepsItsResults) {
    define("function five() return 5 end");
    engine.AddNumberArgument(1);
    ASSERT_EQ(engine.CallFunction("five", 1), 1);
    engine.Stop();
    EXPECT_EQ(engine.IsStarted(), 0);

    // The unary + turns each captureless lambda into a plain function pointer, so the braced list
    // has a single element type to loop over.
    for (const auto& operation : {+[](ScriptEngine& e) { return e.CallFunction("five", 1); },
                                  +[](ScriptEngine& e) { return e.LoadScript("x = 1"); },
                                  +[](ScriptEngine& e) { return e.Run(); },
                                  +[](ScriptEngine& e) { return e.RunFile("nowhere.lua"); }}) {
        EXPECT_EQ(operation(engine), 0);
        EXPECT_EQ(engine.ErrorText(), notStarted);
        EXPECT_EQ(engine.ErrorCode(), 0);
    }
    // 0 is the number type, left from five() returning 5 before the stop.
    EXPECT_EQ(engine.ResultType(), 0);
    EXPECT_EQ(engine.NumberResult(), 5);

    engine.RegisterFunction(captureStateHost, "captureState");  // nothing to register with: ignored
    engine.Start();
    EXPECT_EQ(engine.IsStarted(), 1);
    EXPECT_EQ(engine.NumberResult(), 5);
    EXPECT_EQ(engine.CallFunction("five", 1), 0) << "a fresh state has no globals of the old one";
    EXPECT_EQ(engine.ErrorCode(), 1);
    EXPECT_EQ(engine.ErrorText(), "attempt to call a nil value");
}

TEST_F(ScriptEngineTest, RunNeedsASuccessfullyLoadedScript) {
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.ErrorText(), noScript);
    EXPECT_EQ(engine.ErrorCode(), 0);

    // A failed load drops the script that loaded before it, so Run afterwards has nothing to run.
    define("count = (count or 0) + 1");
    EXPECT_EQ(engine.LoadScript("count = "), 0);
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.ErrorText(), noScript);

    engine.Stop();
    engine.Start();
    EXPECT_EQ(engine.Run(), 0) << "a script does not outlive its state";
    EXPECT_EQ(engine.ErrorText(), noScript);
}

TEST_F(ScriptEngineTest, RunAgainRunsTheSameScriptAgain) {
    // define runs it once, so the second Run leaves count at 2.
    define("count = (count or 0) + 1 function count_of() return count end");
    ASSERT_EQ(engine.Run(), 1);
    ASSERT_EQ(engine.CallFunction("count_of", 1), 1);
    EXPECT_EQ(engine.NumberResult(), 2);
}

TEST_F(ScriptEngineTest, SyntaxErrorLeavesNoScript) {
    // Code 3 marks a syntax error, and the message carries Lua's chunk name made from the text.
    EXPECT_EQ(engine.LoadScript("x = = 1"), 0);
    EXPECT_EQ(engine.ErrorCode(), 3);
    EXPECT_EQ(engine.ErrorText(), "[string \"x = = 1\"]:1: unexpected symbol near '='");
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.ErrorText(), noScript);
}

TEST_F(ScriptEngineTest, RunTimeErrorsComeBackWithLuasMessage) {
    ASSERT_EQ(engine.LoadScript("error('sunk')"), 1);
    EXPECT_EQ(engine.Run(), 0);
    EXPECT_EQ(engine.ErrorCode(), 1);
    EXPECT_EQ(engine.ErrorText(), "[string \"error('sunk')\"]:1: sunk");

    EXPECT_EQ(engine.CallFunction("missing", 1), 0);
    EXPECT_EQ(engine.ErrorCode(), 1);
    EXPECT_EQ(engine.ErrorText(), "attempt to call a nil value");
}

TEST_F(ScriptEngineTest, ErrorValuesThatAreNotTextGiveAFixedMessage) {
    // error(42, 0) adds no position and its number converts to text; a table or nil error value
    // has no text, so the fixed message is used.
    define("function table_error() error({}) end "
           "function nil_error() error() end "
           "function number_error() error(42, 0) end");
    const struct {
        const char* function;
        std::string text;
    } cases[] = {{"table_error", "(error object is not a string)"},
                 {"nil_error", "(error object is not a string)"},
                 {"number_error", "42"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine.CallFunction(c.function, 1), 0);
        EXPECT_EQ(engine.ErrorCode(), 1);
        EXPECT_EQ(engine.ErrorText(), c.text) << c.function;
    }
}

// A string that converts to a number is stored as a number: '12' gives type 0 and NumberResult 12.
// With two results asked of `two`, the 7 on top is the one kept.
TEST_F(ScriptEngineTest, TopResultIsReadNumberFirst) {
    define("function digits() return '12' end "
           "function word() return 'convoy' end "
           "function yes() return true end "
           "function no() return false end "
           "function two() return 'first', 7 end");
    const struct {
        const char* function;
        int32_t type;
    } cases[] = {{"digits", 0}, {"word", 1}, {"yes", 2}, {"no", 2},
                 {"two", 1}};  // one result wanted: only the first
    for (const auto& c : cases) {
        ASSERT_EQ(engine.CallFunction(c.function, 1), 1) << engine.ErrorText();
        EXPECT_EQ(engine.ResultType(), c.type) << c.function;
    }
    ASSERT_EQ(engine.CallFunction("digits", 1), 1);
    EXPECT_EQ(engine.NumberResult(), 12);
    ASSERT_EQ(engine.CallFunction("word", 1), 1);
    EXPECT_EQ(engine.StringResult(), "convoy");
    ASSERT_EQ(engine.CallFunction("yes", 1), 1);
    EXPECT_EQ(engine.BooleanResult(), 1);
    ASSERT_EQ(engine.CallFunction("two", 2), 1) << "the last of several results is on top";
    EXPECT_EQ(engine.NumberResult(), 7);
}

// The earlier `true` stays because a table on top, no results or zero results wanted replace
// nothing.
TEST_F(ScriptEngineTest, OtherResultsAndWantedZeroLeaveTheResultAlone) {
    define("function yes() return true end "
           "function list() return {1, 2} end "
           "function nothing() end "
           "function digits() return '12' end");
    ASSERT_EQ(engine.CallFunction("yes", 1), 1);
    for (const auto& [function, wanted] : {std::pair{"list", 1}, {"nothing", 1}, {"digits", 0}}) {
        ASSERT_EQ(engine.CallFunction(function, wanted), 1) << function;
        EXPECT_EQ(engine.ResultType(), 2) << function;
        EXPECT_EQ(engine.BooleanResult(), 1) << function;
    }
}

// Arguments stay queued across calls until ClearArguments, which also resets the result to
// noResult. AddBooleanArgument treats any nonzero value as true, and the "s literal keeps the
// embedded NUL in the string.
TEST_F(ScriptEngineTest, QueuedArgumentsGoInOrderOnEveryCallUntilCleared) {
    define("calls = 0 "
           "function describe(...) calls = calls + 1 local parts = {} "
           "  for i = 1, select('#', ...) do local v = select(i, ...) parts[i] = type(v) .. ':' .. tostring(v) end "
           "  return table.concat(parts, ',') .. '#' .. calls end");
    engine.AddNumberArgument(2.5);
    engine.AddStringArgument("a\0b"s);
    engine.AddBooleanArgument(7);
    engine.AddBooleanArgument(0);
    ASSERT_EQ(engine.CallFunction("describe", 1), 1);
    EXPECT_EQ(engine.StringResult(), "number:2.5,string:a\0b,boolean:true,boolean:false#1"s);
    ASSERT_EQ(engine.CallFunction("describe", 1), 1);
    EXPECT_EQ(engine.StringResult(), "number:2.5,string:a\0b,boolean:true,boolean:false#2"s);

    engine.ClearArguments();
    EXPECT_EQ(engine.ResultType(), ScriptEngine::noResult);
    EXPECT_EQ(engine.StringResult(), "");
    ASSERT_EQ(engine.CallFunction("describe", 1), 1);
    EXPECT_EQ(engine.StringResult(), "#3");
}

// 500 queued arguments and 300 results all fit. Asking for 2147483647 results makes the call fail
// with code 1 and the stack-overflow message, and the test still ends normally.
TEST_F(ScriptEngineTest, ManyArgumentsAndResultsFitTheStack) {
    define("function count(...) return select('#', ...) end "
           "function last(n) local t = {} for i = 1, n do t[i] = i end return unpack(t) end");
    for (int i = 0; i < 500; ++i) engine.AddNumberArgument(i);
    ASSERT_EQ(engine.CallFunction("count", 1), 1) << engine.ErrorText();
    EXPECT_EQ(engine.NumberResult(), 500);

    engine.ClearArguments();
    engine.AddNumberArgument(300);
    ASSERT_EQ(engine.CallFunction("last", 300), 1) << engine.ErrorText();
    EXPECT_EQ(engine.NumberResult(), 300);
    ASSERT_EQ(engine.CallFunction("last", -1), 1) << "a negative count takes every result";
    EXPECT_EQ(engine.NumberResult(), 300);

    EXPECT_EQ(engine.CallFunction("last", 2147483647), 0);
    EXPECT_EQ(engine.ErrorCode(), 1);
    EXPECT_EQ(engine.ErrorText(), "stack overflow (too many arguments or results)");
}

// Trace: "raider", -2.9 and 1.5 reach scaleHost. CheckInt gives -2, so the text is "raiderx-2",
// the number is 1.5 × -2 = -3 and the flag is false because -2 is not above 1.
TEST_F(ScriptEngineTest, HostFunctionReadsAndReturnsValues) {
    engine.RegisterFunction(scaleHost, "scale");
    define("function go(label, factor, amount) "
           "  local text, number, flag = scale(label, factor, amount) "
           "  return text .. ' ' .. number .. ' ' .. tostring(flag) end");
    engine.AddStringArgument("raider");
    engine.AddNumberArgument(-2.9);
    engine.AddNumberArgument(1.5);
    ASSERT_EQ(engine.CallFunction("go", 1), 1) << engine.ErrorText();
    EXPECT_EQ(engine.StringResult(), "raiderx-2 -3 false");
}

// A bad argument raises a Lua error that fails only this call with code 1; the next call to the
// same host function still works.
TEST_F(ScriptEngineTest, WrongHostArgumentFailsOnlyThatCall) {
    engine.RegisterFunction(scaleHost, "scale");
    define("function bad() return scale('raider', 'many', 1) end "
           "function missing() return scale('raider') end "
           "function good() return scale('raider', 3, 2) end");
    EXPECT_EQ(engine.CallFunction("bad", 1), 0);
    EXPECT_EQ(engine.ErrorCode(), 1);
    EXPECT_THAT(engine.ErrorText(), testing::EndsWith("bad argument #2 to 'scale' (number expected, got string)"));
    EXPECT_EQ(engine.CallFunction("missing", 1), 0);
    EXPECT_THAT(engine.ErrorText(), testing::EndsWith("bad argument #2 to 'scale' (number expected, got no value)"));

    // With three results wanted, the boolean `factor > 1` ends on top, and it is true for factor
    // 3.
    ASSERT_EQ(engine.CallFunction("good", 3), 1) << engine.ErrorText();
    EXPECT_EQ(engine.ResultType(), 2);
    EXPECT_EQ(engine.BooleanResult(), 1);
}

TEST_F(ScriptEngineTest, PushesOfAStoppedEngineDoNothing) {
    // Static, because the lambda must have no captures to convert to a plain C function, so it can
    // only reach `idle` through a static.
    static ScriptEngine* stopped = nullptr;
    ScriptEngine idle;
    idle.Stop();
    stopped = &idle;
    engine.RegisterFunction(
        [](lua_State* state) {
            stopped->PushNumber(state, 1);
            stopped->PushString(state, "one");
            stopped->PushBoolean(state, 1);
            // The three pushes from the stopped engine add nothing, so the called function's stack
            // is still empty and its height is 0.
            lua_pushinteger(state, lua_gettop(state));
            return 1;
        },
        "height");
    ASSERT_EQ(engine.CallFunction("height", 1), 1);
    EXPECT_EQ(engine.NumberResult(), 0);
}

// With this metatable, reading a missing global and writing any global both raise errors.
// RegisterFunction writes a global, so its failure is recorded as code 1. None of these errors
// stops the engine.
TEST_F(ScriptEngineTest, MetamethodErrorsOnGlobalsDoNotEndTheProgram) {
    define("setmetatable(_G, {__index = function(_, name) error('no global ' .. name, 0) end, "
           "                  __newindex = function(_, name) error('read-only ' .. name, 0) end})");
    EXPECT_EQ(engine.CallFunction("missing", 1), 0);
    EXPECT_EQ(engine.ErrorText(), "no global missing");
    engine.RegisterFunction(scaleHost, "scale");
    EXPECT_EQ(engine.ErrorCode(), 1);
    EXPECT_EQ(engine.ErrorText(), "read-only scale");
    auto err = captureStderr();
    EXPECT_EQ(engine.RunFile("nowhere.lua"), 0);
    EXPECT_EQ(err.text(), "cannot open nowhere.lua: No such file or directory\n")
        << "the _ALERT lookup fails too, and stderr takes the message";
    EXPECT_EQ(engine.IsStarted(), 1);
}

// Every kind of call, whether it succeeds or fails, is repeated 1000 times, and the stack must end
// at the height it started from.
TEST_F(ScriptEngineTest, AThousandCallsLeaveTheStackAsItWas) {
    define("function many(x) return x, {}, x * 2 end "
           "function fail() error('no') end");
    TempFolder folder;
    const std::string returning = folder.write("returning.lua", "return 1, 2, 3");
    const int height = stackHeight();
    engine.AddNumberArgument(4);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(engine.CallFunction("many", 3), 1);
        ASSERT_EQ(engine.CallFunction("many", 2), 1);
        ASSERT_EQ(engine.CallFunction("many", 0), 1);
        ASSERT_EQ(engine.CallFunction("fail", 1), 0);
        ASSERT_EQ(engine.Run(), 1);
        ASSERT_EQ(engine.RunFile(returning), 1);
    }
    EXPECT_EQ(stackHeight(), height);
    EXPECT_EQ(engine.ResultType(), 0) << "a table on top is never stored";
    // The 8 is x * 2 from many(4) when three results are wanted; the later calls in each pass
    // leave it in place.
    EXPECT_EQ(engine.NumberResult(), 8);
}

class ScriptFileTest : public ScriptEngineTest {
protected:
    // Runs the file and returns what went to stderr.
    std::string runFile(const std::string& path, int32_t expected) {
        auto err = captureStderr();
        EXPECT_EQ(engine.RunFile(path), expected);
        return err.text();
    }

    TempFolder folder;
};

TEST_F(ScriptFileTest, GoodFileRunsSilently) {
    // The leading #! line is accepted, since the file runs with nothing written to stderr.
    const std::string path = folder.write("good.lua", "#!/usr/bin/lua\nfleet = 3\nreturn fleet");
    EXPECT_EQ(runFile(path, 1), "");
    define("function fleet_size() return fleet end");
    ASSERT_EQ(engine.CallFunction("fleet_size", 1), 1);
    EXPECT_EQ(engine.NumberResult(), 3);
}

// With no _ALERT defined, each failure prints its message plus a newline to stderr and also
// records it with its code: 2 missing, 1 run-time, 3 syntax.
TEST_F(ScriptFileTest, FailuresGoToStderrWithoutAlertHandler) {
    const std::string missing = folder / "missing.lua";
    const std::string failing = folder.write("failing.lua", "local x = nil\nreturn x.y");
    const std::string broken = folder.write("broken.lua", "if then");
    const struct {
        std::string path;
        int32_t code;
        std::string text;
    } cases[] = {
        {missing, 2, "cannot open " + missing + ": No such file or directory"},
        {failing, 1, failing + ":2: attempt to index local 'x' (a nil value)"},
        {broken, 3, broken + ":1: unexpected symbol near 'then'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runFile(c.path, 0), c.text + "\n");
        EXPECT_EQ(engine.ErrorCode(), c.code) << c.path;
        EXPECT_EQ(engine.ErrorText(), c.text);
    }
}

// When _ALERT exists it gets each failure message in place of stderr. The last code recorded, 2,
// comes from the missing file.
TEST_F(ScriptFileTest, FailuresGoToTheAlertHandlerWhenThereIsOne) {
    define("alerts = {} function _ALERT(message) alerts[#alerts + 1] = message end "
           "function alerted() return table.concat(alerts, '|') end");
    const std::string failing = folder.write("failing.lua", "error('hull breach')");
    EXPECT_EQ(runFile(failing, 0), "");
    EXPECT_EQ(runFile(folder / "missing.lua", 0), "");
    ASSERT_EQ(engine.CallFunction("alerted", 1), 1);
    EXPECT_EQ(engine.StringResult(),
              failing + ":1: hull breach|cannot open " + (folder / "missing.lua") + ": No such file or directory");
    EXPECT_EQ(engine.ErrorCode(), 2);
}

// When _ALERT itself raises an error, the file's own message still goes to stderr, and the
// recorded error is the file's, not the handler's.
TEST_F(ScriptFileTest, FailingAlertHandlerFallsBackToStderr) {
    define("function _ALERT(message) error('alert broke') end");
    const std::string failing = folder.write("failing.lua", "error({})");
    EXPECT_EQ(runFile(failing, 0), "(error object is not a string)\n");
    EXPECT_EQ(engine.ErrorCode(), 1);
    EXPECT_EQ(engine.ErrorText(), "(error object is not a string)");
}

}  // namespace
