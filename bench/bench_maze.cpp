// The maze activity's cost: one frame of the game loop while a finger traces the biggest maze
// back and forth (every frame the path grows or shrinks by a tile), the same frame with the maze
// idle, and the memory of the game scene once the maze activity is loaded and showing its first
// maze.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>

#include "framework/GameScenes.h"
#include "minigames/maze/MazeActivity.h"
#include "minigames/maze/MazeGameManager.h"
#include "minigames/maze/MazeGenerator.h"
#include "minigames/maze/MazeTile.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "shell/gamehost/GameScreenHandler.h"
#include "shell/selection/CategoryManager.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

void Frames(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Step(kFrame);
}

// Maze_6 alone under a camera with the raycaster and an event system, opened and ready.
MazeGameManager* BiggestMaze() {
    ResetBenchWorld();
    BenchStage(true);
    auto templ = Template::Load("templates/maze/Maze_6.json");
    SceneObject* game = templ ? Instantiate(*templ) : nullptr;
    auto* manager = game ? game->GetComponent<MazeGameManager>() : nullptr;
    for (int i = 0; manager && !manager->HasOpened() && i < 120; ++i) Frames(1);
    return manager;
}

Vector2 ScreenOf(Vector3 world) {
    Vector3 s = Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void Touch(PointerAction action, Vector3 world) {
    Input::QueuePointer({PointerSource::Finger, action, 0x6d0000, ScreenOf(world)});
}

// One frame per iteration; the finger moves one tile along the way each frame, out to the end's
// neighbour and back to the start, so the maze steps forward or back every frame without ending.
void MazeFrameWhileTracing(benchmark::State& state) {
    MazeGameManager* manager = BiggestMaze();
    if (!manager || !manager->_mazeGenerator) return state.SkipWithError("Maze_6 did not load");
    std::vector<MazeTile*> way = manager->_mazeGenerator->GetCorrectTiles();
    way.pop_back();  // never the end tile: the maze must stay playable
    std::vector<Vector3> points;
    for (MazeTile* t : way) points.push_back(t->GetTransform()->Position());
    Touch(PointerAction::Down, points[0]);
    Frames(1);
    size_t at = 0;
    int direction = 1;
    for (auto _ : state) {
        if (at + direction >= points.size()) direction = -direction;
        at += direction;
        if (at == 0) direction = 1;
        Touch(PointerAction::Move, points[at]);
        FrameLoop::Step(kFrame);
    }
    state.counters["tiles"] = static_cast<double>(manager->_mazeGenerator->_mazeTiles.size());
    state.counters["wayTiles"] = static_cast<double>(points.size());
    ResetBenchWorld();
}
BENCHMARK(MazeFrameWhileTracing)->Unit(benchmark::kMicrosecond);

void MazeFrameIdle(benchmark::State& state) {
    if (!BiggestMaze()) return state.SkipWithError("Maze_6 did not load");
    for (auto _ : state) FrameLoop::Step(kFrame);
    ResetBenchWorld();
}
BENCHMARK(MazeFrameIdle)->Unit(benchmark::kMicrosecond);

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct SceneCount {
    int objects = 0, components = 0;
    double textureMB = 0;
};

SceneCount Count() {
    SceneCount c;
    std::set<const Texture*> textures;
    for (Scene* scene : {SceneManager::PersistentScene(), SceneManager::ActiveScene()}) {
        if (!scene) continue;
        for (auto& root : scene->Roots())
            root->ForEachInTree([&](SceneObject* o) {
                ++c.objects;
                c.components += static_cast<int>(o->Components().size());
                if (auto* r = o->GetComponent<SpriteRenderer>(); r && r->sprite && r->sprite->GetTexture())
                    textures.insert(r->sprite->GetTexture().get());
            });
    }
    for (const Texture* t : textures) c.textureMB += t->Width() * t->Height() * 4.0 / (1024.0 * 1024.0);
    return c;
}

// The app booted as main does, then the game scene opened on the maze activity, as the selection
// screen does it, until the first maze stands at its full size. The memory is what the process
// holds then, and what the game scene added to the framework alone.
void GameSceneWithMazeMemory(benchmark::State& state) {
    double before = 0, after = 0;
    SceneCount counted;
    for (auto _ : state) {
        ResetBenchWorld();
        Template::ClearCache();
        Random::InitState(1);
        Paths::SetContentDir(TOYPHONE_CONTENT_DIR);
        Paths::SetDataDir("/tmp/toyphone-bench-maze");
        SceneManager::RegisterFolder(Paths::Content("scenes"));
        SceneManager::LoadScene(0);
        Frames(2);
        if (SceneObject* splash = SceneManager::ActiveScene()->FindRoot("Splash")) DestroyImmediate(splash);
        // The framework learns where the assets are while the splash would play.
        Frames(120);
        before = ResidentMB();
        CategoryManager::SelectedCategory = "Maze";
        SceneManager::LoadScene(static_cast<int>(GameScenes::GameScene));
        MazeActivity* activity = nullptr;
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            SceneObject* a =
                GameScreenHandler::Instance() ? GameScreenHandler::Instance()->Activity() : nullptr;
            activity = a ? a->GetComponent<MazeActivity>() : nullptr;
            if (activity && activity->CurrentMaze() && activity->CurrentMaze()->HasOpened()) break;
        }
        if (!activity || !activity->CurrentMaze())
            return state.SkipWithError("the maze activity did not open");
        after = ResidentMB();
        counted = Count();
    }
    state.counters["rssMB"] = after;
    state.counters["gameSceneMB"] = after - before;
    state.counters["objects"] = counted.objects;
    state.counters["components"] = counted.components;
    state.counters["spriteTextureMB"] = counted.textureMB;
    ResetBenchWorld();
    std::filesystem::remove_all("/tmp/toyphone-bench-maze");
}
BENCHMARK(GameSceneWithMazeMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
