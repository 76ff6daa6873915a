/*
 * Runs the five widget test suites under one QApplication and returns the sum of their failure
 * counts.
 */
#include <QApplication>

#include "widget_tests.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ptc::ui::test;
    int failures = 0;
    for (auto run :
         {RunLedReadoutTests, RunSpinStripTests, RunLampTests, RunDialScaleTests, RunGaugeTests}) {
        failures += run(argc, argv);
    }
    return failures;
}
