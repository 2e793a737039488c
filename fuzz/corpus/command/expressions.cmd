* expressions
let a = sin(1) + cos(2) * sqrt(4) - log(10)
let b = [1 2 3]
let c = a > 0 and b[1] < 3
print c
define f(x) x * x
let d = f(3)
print d
