// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "space/Exception.h"
#include "space/SatelliteStatus.h"

namespace {

using space::SatelliteStatus;

// Checks the space::SatelliteStatus record and its name getters. A default-constructed record must
// hold zero in every status code and the two converter constants. Each GetterCase ties one code
// field to its getter through member pointers, so one pair of parameterized tests covers every
// getter listed in the instantiation. Those tests map each code inside a getter's table to its
// name, and make codes past the table throw a space::Exception with that getter's own message. A
// last test checks that a copied Exception keeps its message.
TEST(SatelliteStatus, NewRecordHoldsZerosAndTheConverterConstants) {
    const SatelliteStatus r;
    for (std::uint8_t code :
         {r.sMeterStatus, r.batteryVoltageStatus, r.batteryCurrentStatus, r.bus33VoltageStatus,
          r.solarCellVoltageStatus, r.FMTransmitterPower, r.protocol, r.operatingMode,
          r.memoryStatus, r.packetInterval, r.sensorFlag, r.antennaFlag, r.paddleFlag,
          r.sunSensorPower, r.sunSensorMode, r.sunSensorStatus, r.sunSensorThreshold,
          r.batteryTemperatureStatus, r.communicationTemperatureStatus}) {
        EXPECT_EQ(code, 0);
    }
    EXPECT_EQ(r.fullScaleVoltage, 3.24);
    EXPECT_EQ(r.fullScaleCode, 255.0);
}

// One getter under test. The field and getter are pointers to members, so a single test body can
// write and read any pair. A code's name sits at that code's index in names, and message is the
// exact text the getter must throw, which also gives the test its name.
struct GetterCase {
    std::uint8_t SatelliteStatus::*field;
    std::string (SatelliteStatus::*getter)() const;
    std::vector<std::string> names;
    std::string message;
};

class NameGetter : public testing::TestWithParam<GetterCase> {};

TEST_P(NameGetter, NamesEveryCodeOfItsTable) {
    const GetterCase& c = GetParam();
    SatelliteStatus record;
    // Writes each code from 0 up to one below the table size into the same record. For
    // memoryStatus, codes 0, 1 and 2 must read as "NoAccess", "Write" and "Read".
    for (std::size_t code = 0; code < c.names.size(); ++code) {
        record.*c.field = static_cast<std::uint8_t>(code);
        EXPECT_EQ((record.*c.getter)(), c.names[code]) << "code " << code;
    }
}

TEST_P(NameGetter, RaisesItsOwnMessageOneAboveTheTableAndAtTheTop) {
    const GetterCase& c = GetParam();
    // Two invalid codes: the first one past the table (3 for memoryStatus) and 255, the largest a
    // std::uint8_t field holds. Every table here is shorter than 256, so the cast keeps both
    // values.
    for (std::size_t code : {c.names.size(), std::size_t{255}}) {
        SatelliteStatus record;
        record.*c.field = static_cast<std::uint8_t>(code);
        try {
            (void)(record.*c.getter)();
            // Reached only when the getter returns instead of throwing.
            FAIL() << c.message << ": no error for code " << code;
        } catch (const space::Exception& error) {
            // The message must match character for character, so each getter must name both its
            // field and itself.
            EXPECT_EQ(error.message, c.message);
        }
        // Even after a throw, the field must still hold the code that was written.
        EXPECT_EQ(record.*c.field, code) << "a getter never changes the record";
    }
}

using S = SatelliteStatus;
// Shared by the battery voltage, 3.3 V bus voltage and both temperature tables, which use the same
// four codes.
const std::vector<std::string> limits{"Normal", "UpperLimit", "LowerLimit", "Fault"};

INSTANTIATE_TEST_SUITE_P(
    AllGetters, NameGetter,
    testing::Values(
        GetterCase{&S::sMeterStatus,
                   &S::getSMeterStatus,
                   {"Low", "Nominal", "High", "Fault"},
                   "sMeterStatus error @ getSMeterStatus"},
        GetterCase{&S::batteryVoltageStatus, &S::getBatteryVoltageStatus, limits,
                   "batteryVoltageStatus error @ getBatteryVoltageStatus"},
        GetterCase{&S::batteryCurrentStatus,
                   &S::getBatteryCurrentStatus,
                   {"ChargeNormal", "ChargeFault", "DischargeNormal", "DischargeFault"},
                   "batteryCurrentStatus error @ getBatteryCurrentStatus"},
        GetterCase{&S::bus33VoltageStatus, &S::getBus33VoltageStatus, limits,
                   "bus33VoltageStatus error @ getBus33VoltageStatus"},
        GetterCase{&S::solarCellVoltageStatus,
                   &S::getSolarCellVoltageStatus,
                   {"DaylightNormal", "EclipseNormal", "DaylightFault", "EclipseFault"},
                   "solarCellVoltageStatus error @ getSolarCellVoltageStatus"},
        GetterCase{&S::FMTransmitterPower,
                   &S::getFMTransmitterPower,
                   {"OFF", "ON"},
                   "FMTransmitterPower error @ getFMTransmitterPower"},
        GetterCase{
            &S::protocol, &S::getProtocol, {"Ax.25", "SRLL"}, "protocol error @ getProtocol"},
        GetterCase{&S::operatingMode,
                   &S::getOperatingMode,
                   {"TNCMonitor", "NotMonitor"},
                   "operatingMode error @ getOperatingMode"},
        GetterCase{&S::memoryStatus,
                   &S::getMemoryStatus,
                   {"NoAccess", "Write", "Read"},
                   "memoryStatus error @ getMemoryStatus"},
        GetterCase{&S::sensorFlag,
                   &S::getSensorFlag,
                   {"Acquiring", "Complete"},
                   "sensorFlag error @ getSensorFlag"},
        GetterCase{&S::antennaFlag,
                   &S::getAntennaFlag,
                   {"Not yet", "Complete"},
                   "antennaFlag error @ getAntennaFlag"},
        GetterCase{&S::paddleFlag,
                   &S::getPaddleFlag,
                   {"Not yet", "Complete"},
                   "paddleFlag error @ getPaddleFlag"},
        GetterCase{&S::sunSensorPower,
                   &S::getSunSensorPower,
                   {"OFF", "ON"},
                   "sunSensorPower error @ getSunSensorPower"},
        GetterCase{&S::sunSensorMode,
                   &S::getSunSensorMode,
                   {"Manual", "Auto"},
                   "sunSensorMode error @ getSunSensorMode"},
        GetterCase{&S::sunSensorStatus,
                   &S::getSunSensorStatus,
                   {"ImageBrank", "ImageAcquiring", "Off"},
                   "sunSensorStatus error @ getSunSensorStatus"},
        GetterCase{&S::batteryTemperatureStatus, &S::getBatteryTemperatureStatus, limits,
                   "batteryTemperatureStatus error @ getBatteryTemperatureStatus"},
        GetterCase{&S::communicationTemperatureStatus, &S::getCommunicationTemperatureStatus,
                   limits,
                   "communicationTemperatureStatus error @ getCommunicationTemperatureStatus"}),
    [](const testing::TestParamInfo<GetterCase>& info) {
        // Google Test names each instantiated test after the text before the first space of its
        // message. The names must be unique and made of letters and digits, so every message has
        // to begin with its own field name.
        return info.param.message.substr(0, info.param.message.find(' '));  // "sMeterStatus"
    });

TEST(Exception, CopiesKeepTheMessage) {
    const space::Exception original("sMeterStatus error @ getSMeterStatus");
    // The copy is made on purpose, since its message is what the test checks.
    const space::Exception copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.message, "sMeterStatus error @ getSMeterStatus");
    EXPECT_EQ(original.message, copy.message);
}

}  // namespace
