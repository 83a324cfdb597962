// The vehicles' snapshot: every block of the round's 36 pooled vehicles saved and loaded
// through their own snapshot operations, against a plain memcpy of the same bytes there and
// back.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Skurls/Vehicle/BaseVehicle.h"
#include "XBase/HuxPtr.h"

namespace
{
constexpr uint32_t kVehicles = 36;

// The buffer is sized once, after the last vehicle has been counted, so it holds all the blocks
// end to end.
struct Pool
{
    Pool()
    {
        for (uint32_t i = 0; i < kVehicles; ++i)
        {
            HuxPtr<BaseVehicle> vehicle(dynamic_cast<BaseVehicle*>(BaseVehicle::Create()));
            // Integer division puts four vehicles on each type: 0 to 3 get type 1, 4 to 7 get type
            // 2, and 32 to 35 get type 9.
            vehicle->SetVehicleType(i / 4 + 1);
            vehicle->SetVehicleIndex(int32_t(i));
            // The size is asked for after the type and index are set, so it belongs to the vehicle
            // as it will be saved.
            sizes.push_back(vehicle->GetSnapshotSize(0));
            bytes += sizes.back();
            vehicles.push_back(vehicle);
        }
        buffer.resize(bytes);
    }
    std::vector<HuxPtr<BaseVehicle>> vehicles;
    std::vector<uint32_t> sizes;
    size_t bytes = 0;
    std::vector<uint8_t> buffer;
};

void BM_VehicleBlocksSaveLoad(benchmark::State& state)
{
    Pool pool;
    for (auto _ : state)
    {
        uint8_t* at = pool.buffer.data();
        // Each call's return value moves the cursor to the next block. The load below must walk
        // the vehicles in this same order, or a vehicle would read another's block.
        for (const HuxPtr<BaseVehicle>& vehicle : pool.vehicles)
            at += vehicle->SaveSnapshot(at);
        const uint8_t* from = pool.buffer.data();
        for (const HuxPtr<BaseVehicle>& vehicle : pool.vehicles)
            from += vehicle->LoadSnapshot(from);
        benchmark::ClobberMemory();
    }
    // Counted twice, once for the save and once for the load, to match the two copies of the
    // memcpy row.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(pool.bytes));
    state.counters["bytes"] = double(pool.bytes);
}
BENCHMARK(BM_VehicleBlocksSaveLoad);

void BM_VehicleBlocksMemcpyTwice(benchmark::State& state)
{
    // Built only for its byte count and buffer, so this row moves as many bytes as the snapshot
    // row.
    Pool pool;
    std::vector<uint8_t> source(pool.bytes, 1);
    for (auto _ : state)
    {
        std::memcpy(pool.buffer.data(), source.data(), source.size());
        std::memcpy(source.data(), pool.buffer.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(pool.bytes));
}
BENCHMARK(BM_VehicleBlocksMemcpyTwice);
} // namespace
