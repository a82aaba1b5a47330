#pragma once
// What every test main does (the database fixture's, PruebaMain_bd.cpp, and the forms fixture's,
// PruebaMain.cpp): headless Qt, a private program folder and settings store, the scripted responder,
// the throwaway databases dropped at the end.
//
// A test program holds the tests of a whole folder. `--fuente=<path>` (a source file relative to
// the checkout) runs only the tests defined in that file: CTest starts one process per file that
// way. Run without it, the program goes through every file, and between two files it resets what
// a fresh process would have: the session, the responder, the program's name and the databases.
#include <QCoreApplication>

#include <functional>
#include <memory>

// Runs the program's tests; `aplicacion` makes its application object (and installs what the
// fixture's programs have besides: the windows, the login loop, its responder).
int Ejecuta_pruebas(int& argc, char** argv,
                    const std::function<std::unique_ptr<QCoreApplication>(int&, char**)>& aplicacion);
