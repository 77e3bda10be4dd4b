#pragma once

// Every subcommand of the quon executable takes the arguments after its name and returns the
// process exit code: 0 success, 1 bad data (a broken map or save), 2 bad usage.
namespace quon::app {

using Command = int (*)(int argc, char** argv);

int RunWindow(int argc, char** argv);  // no subcommand: the game in a window
int RunPlay(int argc, char** argv);    // quon play MAP.json [--seed N] ...
int RunSave(int argc, char** argv);    // quon save show|make ...
int RunReplay(int argc, char** argv);  // quon replay FILE
int RunFlow(int argc, char** argv);    // quon flow [--data-dir DIR] --moves "TOKENS"

}  // namespace quon::app
